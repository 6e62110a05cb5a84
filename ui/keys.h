// Keys as the window's key handlers see them: a virtual key code for every
// key that goes down, and the character it types, if it types one.
#pragma once

#include <QString>
#include <Qt>
#include <cstdint>

struct TKeyStroke {
  std::uint16_t key = 0;  // virtual key code; 0 for a key without one
  bool typesChar = false;
  char ch = 0;  // the character typed, when typesChar
};

// Backspace 8, Tab 9, Enter 13, Shift 16, Ctrl 17, Alt 18, Escape 27,
// Space 32, Page Up/Down 33/34, End 35, Home 36, the arrows 37 to 40, Insert
// 45, Delete 46, digits and letters their upper-case ASCII codes, keypad
// digits 96 to 105, keypad operators 106 to 111, F1 and on from 112; the
// punctuation keys get codes from 186 up, and keys without a code give 0.
// The character is the one Qt reports for the key, when it is a single one
// below 256 (the Delete key's 127 excepted).
TKeyStroke translateKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);
