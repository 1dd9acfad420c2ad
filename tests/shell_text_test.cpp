/*
 * Checks how a language value picks one of two text slots and what the tables of each slot hold.
 * The rule is tested on its own and then through a whole app, where the modules ask the engine for
 * the language and must reach the same slot. The other tests read the tables by slot, without an
 * app, and compare texts, sizes and picture names with literals.
 */
#include "tests/support/test_app.h"
#include "text/logo_table.h"
#include "text/settings.h"
#include "text/translations.h"

#include <gtest/gtest.h>

using testing_support::TestApp;
using text::Slot;

// Case, blanks and suffixes all count: "es_ES" and "ES_es" choose es, but "es_es", "es " and
// "es_ES.UTF-8" fall back to en, as do an empty text and no value at all.
TEST(ShellText, LanguageRuleIsAnExactWholeTextComparison) {
  struct Case {
    std::optional<std::string> language;
    Slot slot;
  } cases[] = {
      {"es", Slot::es},
      {"Spanish", Slot::es},
      {"Español", Slot::es},
      {"español", Slot::es},
      {"Espanol", Slot::es},
      {"es_ES", Slot::es},
      {"ES_es", Slot::es},
      {"en", Slot::en},
      {"English", Slot::en},
      {std::nullopt, Slot::en},
      {"", Slot::en},
      {"fr", Slot::en},
      {"French", Slot::en},
      {"fr_FR", Slot::en},
      {"Français", Slot::en},
      {"ES", Slot::en},
      {"spanish", Slot::en},
      {"SPANISH", Slot::en},
      {"espanol", Slot::en},
      {"ESPAÑOL", Slot::en},
      {"es_es", Slot::en},
      {"ES_ES", Slot::en},
      {"es-ES", Slot::en},
      {"es_MX", Slot::en},
      {"es_AR", Slot::en},
      {" es", Slot::en},
      {"es ", Slot::en},
      {"es_ES.UTF-8", Slot::en},
      {"Spanish (Spain)", Slot::en},
  };
  for (const Case& c : cases) {
    // Quoted, so that the blanks in " es" and "es " can be seen in a failure.
    SCOPED_TRACE(c.language ? "\"" + *c.language + "\"" : "(no value)");
    EXPECT_EQ(text::slotFor(c.language), c.slot);
    // The three modules, asking the platform themselves, agree.
    engine::EngineConfig cfg;
    // Must be set before the app is built from cfg.
    cfg.language = c.language;
    TestApp t(cfg, 1, false);
    const bool es = c.slot == Slot::es;
    // Compares addresses: both ways must lead to one and the same table, not to equal copies.
    EXPECT_EQ(&text::translations(t.e()), &text::translationsOf(c.slot));
    EXPECT_EQ(text::translations(t.e()).t_welcome, es ? "Bienvenue!" : "Welcome!");
    EXPECT_EQ(text::module_translation_velmora(t.e()).t_title,
              es ? "images/logo_velmora_french.png" : "images/logo_velmora.png");
    EXPECT_EQ(text::module_translation_logo(t.e()).t_title,
              es ? "images/start_title_spanish.png" : "images/start_title.png");
  }
}

TEST(ShellText, ShortTextsOfBothSlots) {
  const text::Translations& en = text::translationsOf(Slot::en);
  const text::Translations& es = text::translationsOf(Slot::es);
  struct Row {
    const std::string& en;
    const std::string& es;
    const char* wantEn;
    const char* wantEs;
  } rows[] = {
      {en.t_welcome, es.t_welcome, "Welcome!", "Bienvenue!"},
      {en.t_options, es.t_options, "Options", "Options"},
      {en.t_two_images, es.t_two_images, "2 images", "2 images"},
      {en.t_four_images, es.t_four_images, "4 images", "4 images"},
      {en.t_done, es.t_done, "Done!", "Fait!"},
      {en.t_rate_app, es.t_rate_app, "Rate App", "Noter l'application"},
      {en.t_reset_data, es.t_reset_data, "Reset Data", "Effacer les données"},
      {en.t_follow_us, es.t_follow_us, " Follow Us On: ", " Suivez-nous sur: "},
      {en.t_start, es.t_start, " Start ", " Démarrer "},
      {en.t_start_size, es.t_start_size, "33", "25"},
      {en.t_rate_text_size, es.t_rate_text_size, "16", "15"},
      {en.t_reset_text_size, es.t_reset_text_size, "16", "15"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.en, r.wantEn);
    EXPECT_EQ(r.es, r.wantEs);
  }
  // Sizes are kept as text and turned into numbers on use. Text that is not one whole number, such
  // as "1 6" or an empty one, gives 0.
  EXPECT_EQ(text::asNumber(en.t_rate_text_size), 16);
  EXPECT_EQ(text::asNumber(es.t_start_size), 25);
  EXPECT_EQ(text::asNumber("1 6"), 0);
  EXPECT_EQ(text::asNumber(""), 0);
}

// Searches that span two sentences include the blanks between them, so they fail if a double blank
// is collapsed or a single one doubled. The slots differ: after "Zibbly 2!" en has two blanks and
// es one.
TEST(ShellText, LongTextsKeepTheirBlanksAndApostrophes) {
  const text::Translations& en = text::translationsOf(Slot::en);
  const text::Translations& es = text::translationsOf(Slot::es);
  // Two blanks between some sentences, in the places each slot has them.
  EXPECT_NE(en.t_welcome_content.find("Zibbly 2!  The vocabulary"), std::string::npos);
  EXPECT_NE(es.t_welcome_content.find("Zibbly 2! Le vocabulaire"), std::string::npos);
  EXPECT_NE(es.t_welcome_content.find("adultes.  Pour toute"), std::string::npos);
  EXPECT_NE(en.t_options_content.find("screen.  To make"), std::string::npos);
  EXPECT_NE(es.t_options_content.find("l'écran. Pour faire"), std::string::npos);
  EXPECT_NE(en.t_rate_app_content.find("you've enjoyed"), std::string::npos);
  EXPECT_NE(en.t_rate_app_content.find("Store!  Tap"), std::string::npos);
  EXPECT_NE(en.t_rate_app_content.find("now.  Thanks in advance!"), std::string::npos);
  EXPECT_NE(es.t_rate_app_content.find("Store.  Appuyez"), std::string::npos);
  // This text uses the curly apostrophe U+2019, unlike the straight one in t_rate_app_content; the
  // search for a straight one below makes sure that none slipped in.
  EXPECT_NE(en.t_reset_data_content.find("you\u2019ve earned"), std::string::npos);
  EXPECT_NE(en.t_reset_data_content.find("zero.  Tap"), std::string::npos);
  EXPECT_EQ(en.t_reset_data_content.find('\''), std::string::npos);
  EXPECT_NE(es.t_reset_data_content.find("zéro. Appuyez"), std::string::npos);
}

// Only the end of each text is compared, so the addresses must come last and be followed by the
// full stop.
TEST(ShellText, WelcomeTextCarriesTheMakersAddressesInBothSlots) {
  const std::string email(text::settings::supportEmail), site(text::settings::webSite);
  EXPECT_EQ(site.find('/'), std::string::npos); // a bare domain name
  const std::string en = text::translationsOf(Slot::en).t_welcome_content;
  const std::string es = text::translationsOf(Slot::es).t_welcome_content;
  const std::string enTail = "contact us at " + email + " or visit our website at " + site + ".";
  const std::string esTail =
      "nous contacter à " + email + " ou à visiter notre site web ici " + site + ".";
  // Without this, a text shorter than its tail would wrap the unsigned difference and substr would
  // throw.
  ASSERT_GE(en.size(), enTail.size());
  ASSERT_GE(es.size(), esTail.size());
  EXPECT_EQ(en.substr(en.size() - enTail.size()), enTail);
  EXPECT_EQ(es.substr(es.size() - esTail.size()), esTail);
}

// Widths and heights are strings here too. The start screen draws start_title.png at 260 by 69,
// not at the 242 by 132 listed here.
TEST(ShellText, LogoTablesOfBothSlots) {
  struct Row {
    const text::LogoTable& table;
    const char *title, *width, *height;
  } rows[] = {
      {text::module_translation_velmora(Slot::en), "images/logo_velmora.png", "200", "49"},
      {text::module_translation_velmora(Slot::es), "images/logo_velmora_french.png", "200", "49"},
      {text::module_translation_logo(Slot::en), "images/start_title.png", "242", "132"},
      {text::module_translation_logo(Slot::es), "images/start_title_spanish.png", "308", "169"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.table.t_title, r.title);
    EXPECT_EQ(r.table.t_title_width, r.width);
    EXPECT_EQ(r.table.t_title_height, r.height);
  }
}
