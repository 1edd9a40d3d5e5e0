#pragma once
// The editor's shop of building blocks: a scrolling grid of the catalogue's 38 items (plain
// shapes, two conveyor belts, events), each with a picture, a name and a price in sparks. OK
// asks the editor to place the selected item and charges its price once the editor has placed
// it, so a placement that fails costs nothing. One panel per editor, made hidden; the editor
// shows and hides it.
#include <engine/display.h>
#include <engine/widgets.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::editor::addEventPanel {

// One row of the catalogue.
struct EditorItem {
  std::string name;
  std::string type;                      // "polygon" or "event"
  std::optional<std::string> shape;      // polygon rows
  std::optional<int> index;              // event rows: the event type number
  std::optional<int> conveyorBeltForce;  // the two movers
  int coins = 0;                         // price in sparks
  std::string image;                     // under assets/editor/objects/
};

// The catalogue, in its order (row 1 first).
const std::vector<EditorItem>& editorItemTable();

inline constexpr const char* kObjectsFolder = "assets/editor/objects/";

// What "addObject" carries: the selected row's fields (absent ones stay absent).
struct AddObject {
  std::optional<int> coins;
  std::string type;
  std::optional<int> index;
  std::optional<std::string> shape;
  std::optional<int> conveyorBeltForce;
};
AddObject addObjectOf(const EditorItem& item);

// Where cell k (from 0) of the grid stands in the scroll view: three to a line.
engine::Vec2 cellPlace(int k);

struct Cell {
  engine::GroupRef group;
  std::shared_ptr<engine::Button> face;  // takes the tap
  std::shared_ptr<engine::Text> name, price;
  std::shared_ptr<engine::Shape> picture, scanlines, spark;
};

class AddEventPanel : public engine::Group {
 public:
  // "addObject": the editor places the object and answers whether it did.
  std::function<bool(const AddObject&)> onAddObject;
  std::function<void()> onCancel;  // "cancel"

  std::shared_ptr<engine::ScrollView> grid;
  std::vector<Cell> cells;
  std::shared_ptr<engine::Shape> highlight;
  std::shared_ptr<engine::Button> okButton, cancelButton;

  int selectedRow() const { return selected_; }  // from 1
  // A tap on a cell (silent: the panel's own first selection).
  void selectCell(int row, bool silent = false);
  void ok();
  void cancel();
  void destroy() {}

 private:
  friend std::shared_ptr<AddEventPanel> newAddEventPanel();
  int selected_ = 1;
};
using AddEventPanelRef = std::shared_ptr<AddEventPanel>;

// The panel, hidden, centred on the content centre (raised where the window is too short for
// its OK and CANCEL); BOX selected.
AddEventPanelRef newAddEventPanel();

}  // namespace game::editor::addEventPanel
