#pragma once
// A second add panel, "SUPER OBJECTS": a small grid of free special objects, one of them
// locked. Nothing in the game opens it; it is kept ready beside the add panel.
#include <engine/display.h>
#include <engine/widgets.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::editor::addSpecialPanel {

struct SpecialItem {
  std::string name;
  std::string type;   // "event"
  int index = 0;      // the event type number
  std::string image;  // under assets/editor/objects/
  bool locked = false;
};
const std::vector<SpecialItem>& specialItemTable();

// "addObject": the selected row's type and index (no price).
struct AddSpecial {
  std::string type;
  int index = 0;
  std::optional<std::string> shape;
};

class AddSpecialPanel : public engine::Group {
 public:
  std::function<void(const AddSpecial&)> onAddObject;
  std::function<void()> onCancel;

  std::shared_ptr<engine::ScrollView> grid;
  std::vector<engine::GroupRef> cells;
  std::shared_ptr<engine::Shape> highlight, curtain;
  std::shared_ptr<engine::Button> okButton, cancelButton;

  int selectedRow() const { return selected_; }  // from 1
  // Selects a cell (silently); a locked one cannot be selected.
  void selectCell(int row);
  void ok();
  void cancel();
  void destroy() {}

 private:
  friend std::shared_ptr<AddSpecialPanel> newAddSpecialPanel();
  int selected_ = 1;
};
using AddSpecialPanelRef = std::shared_ptr<AddSpecialPanel>;

// The panel, shown, centred on the content centre; the first cell selected.
AddSpecialPanelRef newAddSpecialPanel();

}  // namespace game::editor::addSpecialPanel
