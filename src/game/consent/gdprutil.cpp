/*
 * Looks a country code up in a fixed table of member states. The code comes from the caller or,
 * when none is given, from the device's locale; both ways end in isEUCountryCode.
 */
#include "game/consent/gdprutil.h"

#include <engine/system.h>

namespace game::consent {

// The table is built on the first call and shared by later ones, so callers may keep the
// reference.
const GdprUtil& gdprutil() {
  static const GdprUtil util = [] {
    GdprUtil u;
    u.EUCountryCodeList = {
        {"AT", "Austria"},  {"BE", "Belgium"},     {"BG", "Bulgaria"},       {"HR", "Croatia"},
        {"CY", "Cyprus"},   {"CZ", "Czech Republic"}, {"DK", "Denmark"},     {"EE", "Estonia"},
        {"FI", "Finland"},  {"FR", "France"},      {"DE", "Germany"},        {"GR", "Greece"},
        {"HU", "Hungary"},  {"IE", "Ireland"},     {"IT", "Italy"},          {"LV", "Latvia"},
        {"LT", "Lithuania"}, {"LU", "Luxembourg"}, {"MT", "Malta"},          {"NL", "Netherlands"},
        {"PL", "Poland"},   {"PT", "Portugal"},    {"RO", "Romania"},        {"SK", "Slovakia"},
        {"SI", "Slovenia"}, {"ES", "Spain"},       {"SE", "Sweden"},         {"GB", "United Kingdom"},
    };
    return u;
  }();
  return util;
}

bool isEUCountryCode(const std::optional<std::string>& code) {
  if (!code) return false;
  return gdprutil().EUCountryCodeList.count(*code) > 0;
}

// An absent code means different things here: this overload falls back to the locale, while
// isEUCountryCode answers false.
bool isEUCountry(const std::optional<std::string>& code) {
  return code ? isEUCountryCode(code) : isEUCountry();
}

bool isEUCountry() {
  std::string country = engine::localeCountry();
  if (country.empty()) return false;  // no locale country: outside the Union
  return isEUCountryCode(country);
}

}  // namespace game::consent
