#pragma once
// European Union check that decides whether the consent question comes first.
#include <map>
#include <optional>
#include <string>

namespace game::consent {

struct GdprUtil {
  std::string name = "gdprutil";
  std::string version = "0.1";
  bool verbose = false;
  std::map<std::string, std::string> EUCountryCodeList;  // code -> English name
};
const GdprUtil& gdprutil();

// True exactly when the code is one of the listed two-letter codes (case matters).
// Nothing (no code, or a locale without a country) is outside the Union.
bool isEUCountryCode(const std::optional<std::string>& code);
// With no code given, the device's locale country decides.
bool isEUCountry();
bool isEUCountry(const std::optional<std::string>& code);

}  // namespace game::consent
