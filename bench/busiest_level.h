/*
 * Loads and parses the level.svg behind each stage row and returns a copy of the row with the
 * highest count, which is passed back through the reference.
 */
#pragma once
// The busiest built-in level: the stage row whose level file holds the most elements.
#include <engine/assets.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <string>
#include <vector>

inline nlohmann::json busiestLevel(const std::vector<std::vector<nlohmann::json>>& stages,
                                   int& elements) {
  nlohmann::json best;
  // Starting at -1 lets a level with no elements win; if no file loads, the caller gets a null row
  // and -1.
  elements = -1;
  for (const auto& stage : stages) {
    for (const nlohmann::json& row : stage) {
      pugi::xml_document doc;
      std::string text;
      if (!engine::readAsset("assets/levels/" + row.value("level", std::string()) + "/level.svg",
                             text) ||
          !doc.load_string(text.c_str()))
        continue;
      int n = 0;
      // Counts direct children of the root only: a group is one, whatever it holds.
      for (auto c : doc.child("svg").children()) {
        (void)c;
        ++n;
      }
      // On a tie the earlier row stays.
      if (n > elements) {
        elements = n;
        best = row;
      }
    }
  }
  return best;
}
