// A fresh model, fresh window state and a new main window for every test.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include "Unit1.h"

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetWindowState();
    // No test may ever open a real file dialog.
    TFileDialog::setChooser([](TFileDialog::Kind, QString&) {
      ADD_FAILURE() << "a file dialog was opened";
      return false;
    });
    Form1 = new TForm1;
  }

  void TearDown() override {
    delete Form1;
    Form1 = nullptr;
    TFileDialog::setChooser(nullptr);
  }

  // Changes the window's board as the test needs it: a copy changed by edit
  // goes back into the game as a new board of the same mode (nothing drawn).
  template <class F>
  static void editBoard(F edit) {
    TBoard b = game().board();
    edit(b);
    applyMove(TMove::newBoard(b, game().gameMode()));
  }

  static const QImage& boardImage() { return Form1->PaintBox1->image(); }
  static QColor boardPixel(int x, int y) { return boardImage().pixelColor(x, y); }
  static const QImage& windowImage() { return *Form1->Canvas()->image(); }
  static QColor windowPixel(int x, int y) { return windowImage().pixelColor(x, y); }
};
