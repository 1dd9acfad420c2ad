#pragma once
#include <string_view>

// The maker's addresses and the store identifiers the screens open, in one place.
// Neutral values of our own: replace them here when the app is published.
namespace text::settings {

// Shown inside the welcome text; the web site there is written as a bare domain name.
inline constexpr std::string_view supportEmail = "support@example.org";
inline constexpr std::string_view webSite = "example.org";
// What the maker's logo opens.
inline constexpr std::string_view webSiteUrl = "https://example.org/";

// Store package identifiers, opened with "google" as the only store.
inline constexpr std::string_view storeIdThisApp = "org.example.frenchquiz";
inline constexpr std::string_view storeIdSibling1 = "org.example.sibling.one";
inline constexpr std::string_view storeIdSibling2 = "org.example.sibling.two";
inline constexpr std::string_view storeName = "google";

// The maker's social pages, in the order of their icons.
inline constexpr std::string_view facebookPage = "https://example.org/social/facebook";
inline constexpr std::string_view twitterPage = "https://example.org/social/twitter";
inline constexpr std::string_view googlePlusPage = "https://example.org/social/googleplus";

} // namespace text::settings
