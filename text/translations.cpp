/*
 * Holds the interface texts of both slots and hands out the table that fits the engine's language.
 * The language is turned into a slot by slotFor, and the slot picks one of two tables built once
 * from the functions below. The welcome texts are put together at that time from the addresses in
 * the settings, so a change there reaches both languages.
 */
#include "text/translations.h"

#include "engine/engine.h"
#include "text/settings.h"

namespace text {

namespace {

std::string welcomeEn() {
  // Adjacent literals are joined with nothing between them, so the blank at the end of each piece
  // is what separates the words. The std::string conversions are needed because a literal and a
  // string_view cannot be added.
  return "Thank you for trying our app Zibbly 2!  The vocabulary words included in this app are "
         "aimed at preschool-level reading, but this app is still appropriate for teaching both "
         "kids and adults alike. For any questions or feedback you may have for us, feel free to "
         "contact us at " +
         std::string(settings::supportEmail) + " or visit our website at " +
         std::string(settings::webSite) + ".";
}

// The text for the es slot, which is French; it needs the same two settings as the English one.
std::string welcomeEs() {
  return "Merci d'essayer notre application Zibbly 2! Le vocabulaire inclus dans cette "
         "application cible le niveau de lecture des jeunes enfants, mais cette application est "
         "aussi appropriée pour l'apprentissage des enfants et des adultes.  Pour toute question "
         "ou commentaire, n'hésitez pas à nous contacter à " +
         std::string(settings::supportEmail) + " ou à visiter notre site web ici " +
         std::string(settings::webSite) + ".";
}

Translations english() {
  return {
      .t_welcome = "Welcome!",
      .t_welcome_content = welcomeEn(),
      .t_options = "Options",
      .t_options_content = "OPTIONS: You have the option of showing either 2 or 4 flashcard "
                           "images on the screen.  To make your selection, select one of the "
                           "choices below:",
      .t_two_images = "2 images",
      .t_four_images = "4 images",
      .t_done = "Done!",
      .t_rate_app = "Rate App",
      .t_rate_app_content = "RATE OUR APP: If you've enjoyed playing our app and find value in "
                            "it, we'd appreciate your support by giving us a nice rating in the "
                            "App Store!  Tap the button below to go there now.  Thanks in "
                            "advance!",
      .t_reset_data = "Reset Data",
      .t_reset_data_content = "RESET ALL DATA: You can reset all the stars you\u2019ve earned to "
                              "start over and return them back to zero.  Tap the button below "
                              "to reset your data.",
      .t_follow_us = " Follow Us On: ",
      .t_start = " Start ",
      .t_start_size = "33",
      .t_rate_text_size = "16",
      .t_reset_text_size = "16",
  };
}

Translations french() {
  // The sizes differ from the English ones along with the texts: t_start_size is "25" here against
  // "33", which asNumber reads as 25 and 33.
  return {
      .t_welcome = "Bienvenue!",
      .t_welcome_content = welcomeEs(),
      .t_options = "Options",
      .t_options_content = "OPTIONS: Vous avez la possibilité d'afficher 2 ou 4 images à "
                           "l'écran. Pour faire votre sélection, choisissez l'une des options "
                           "ci-dessous:",
      .t_two_images = "2 images",
      .t_four_images = "4 images",
      .t_done = "Fait!",
      .t_rate_app = "Noter l'application",
      .t_rate_app_content = "Notez notre application: Si vous avez aimé jouer avec notre "
                            "application et la trouvez de qualité, nous vous serions "
                            "reconnaissants de nous donner une belle note dans l'App Store.  "
                            "Appuyez sur le bouton ci-dessous pour y aller maintenant. Merci "
                            "d'avance!",
      .t_reset_data = "Effacer les données",
      .t_reset_data_content = "Effacer toutes les données: Vous pouvez effacer toutes les "
                              "étoiles que vous avez gagnées afin de recommencer à zéro. "
                              "Appuyez sur le bouton ci-dessous pour effacer vos données.",
      .t_follow_us = " Suivez-nous sur: ",
      .t_start = " Démarrer ",
      .t_start_size = "25",
      .t_rate_text_size = "15",
      .t_reset_text_size = "15",
  };
}

} // namespace

const Translations& translationsOf(Slot slot) {
  // Both tables are built on the first call, whichever slot it asks for, and live until the
  // program ends, so callers may keep the reference.
  static const Translations en = english();
  static const Translations es = french();
  return slot == Slot::es ? es : en;
}

const Translations& translations(const engine::Engine& e) {
  return translationsOf(slotFor(e.language()));
}

} // namespace text
