#pragma once
// Fakes of the system's hot-key service and of an action's check box and key field.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "hotkeys/HotKeyCapture.h"

namespace mirrowen::test {

using Combination = std::pair<std::uint32_t, std::uint16_t>;

// The system's hot-key table: a combination is held by at most one registration, and other
// programs may hold some.
class FakeService : public HotKeyService {
 public:
  bool Register(int id, std::uint32_t modifiers, std::uint16_t key) override {
    calls.push_back("R" + std::to_string(id) + ":" + std::to_string(modifiers) + ":" + std::to_string(key));
    const Combination combination{modifiers, key};
    if (takenElsewhere.count(combination)) return false;
    for (const auto& [otherId, held] : registered) {
      if (held == combination) return false;
    }
    registered[id] = combination;
    return true;
  }
  void Unregister(int id) override {
    calls.push_back("U" + std::to_string(id));
    registered.erase(id);
  }
  std::vector<std::string> calls;
  std::map<int, Combination> registered;
  std::set<Combination> takenElsewhere;
};

// A check box whose changes run the click handler synchronously, as the form layer's do.
class FakeBox : public HotKeyCheckBox {
 public:
  bool Checked() const override { return checked; }
  void SetChecked(bool value) override {
    if (value == checked) return;
    checked = value;
    ++clicks;
    onClick();
  }
  void SetCaption(const std::string& value) override {
    caption = value;
    captions.push_back(value);
  }
  std::string Caption() const { return caption; }
  bool checked = false;
  std::string caption = kCaptionDisabled;
  int clicks = 0;
  std::vector<std::string> captions;  // every caption written, for checking the order
  std::function<void()> onClick;
};

class FakeField : public HotKeyField {
 public:
  void SetText(const std::string& value) override { text = value; }
  std::string text;
};

}  // namespace mirrowen::test
