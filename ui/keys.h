// Keys as the window's key handlers see them: the code of a key that the
// board acts on, the character the key types, if it types one, and Qt's own
// key and modifiers for whatever looks at key combinations.
#pragma once

#include <QString>
#include <Qt>
#include <cstdint>

struct TKeyStroke {
  std::uint16_t key = 0;  // one of the vk codes of Unit1.h, or 0 for any other key
  bool typesChar = false;
  char ch = 0;  // the character typed, when typesChar
  int qtKey = 0;
  Qt::KeyboardModifiers modifiers;
};

// Backspace, Space, the four arrows and Delete get their virtual key codes
// (vkBack and so on), also from the keypad; every other key gets 0. The
// character is the one Qt reports for the key, when it is a single one below
// 256 (the Delete key's 127 excepted).
TKeyStroke translateKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

// Ctrl+Z undoes the last step; Ctrl+Y and Ctrl+Shift+Z redo it. Any other
// modifier (Alt, Meta) makes the key none of them; the keypad's does not count.
using TUndoKey = std::uint8_t;
constexpr TUndoKey ukNone = 0;
constexpr TUndoKey ukUndo = 1;
constexpr TUndoKey ukRedo = 2;

TUndoKey undoKeyOf(const TKeyStroke& stroke);
