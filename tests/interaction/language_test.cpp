// The window's language: chosen from the desktop's list of languages, and
// the window's texts, messages and help page in it. Each case sets the
// language as the program does at start, from a desktop's list, so that the
// desktop these tests run on does not matter.
#include "language.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextBrowser>
#include <array>
#include <set>

#include "io_unit.h"
#include "made_puzzles.h"
#include "window_fixture.h"

namespace {

// ---------------------------------------------------------------------------
// The choice

struct TChoiceCase {
  const char* desktop;
  QStringList uiLanguages;  // as QLocale::uiLanguages gives them
  TLanguage language;
};

TEST(LanguageChoice, EnglishWhereItComesBeforeDutch) {
  const TChoiceCase cases[] = {
      {"LANG=C.UTF-8", {"C"}, lnDutch},
      {"no language at all", {}, lnDutch},
      {"LANG=en_US.UTF-8", {"en-US", "en-Latn-US", "en"}, lnEnglish},
      {"LANGUAGE=en", {"en", "en-Latn-US", "en-US"}, lnEnglish},
      {"an entry written with an underscore", {"en_GB"}, lnEnglish},
      {"LANG=nl_NL.UTF-8", {"nl-NL", "nl-Latn-NL", "nl"}, lnDutch},
      {"LANGUAGE=en:nl", {"en", "en-Latn-US", "en-US", "nl", "nl-Latn-NL", "nl-NL"}, lnEnglish},
      {"LANGUAGE=nl_BE:en", {"nl-BE", "nl-Latn-BE", "en", "en-Latn-US", "en-US"}, lnDutch},
      {"LANGUAGE=fr:en", {"fr", "fr-Latn-FR", "fr-FR", "en", "en-Latn-US", "en-US"}, lnEnglish},
      {"LANGUAGE=de:nl:en", {"de", "nl", "en"}, lnDutch},
      {"LANG=de_DE.UTF-8", {"de-DE", "de-Latn-DE", "de"}, lnDutch},
      {"a language whose code begins with en", {"enm", "eo"}, lnDutch},
  };
  for (const TChoiceCase& c : cases) EXPECT_EQ(chooseLanguage(c.uiLanguages), c.language) << c.desktop;
}

// ---------------------------------------------------------------------------
// The window in a language

// The captions of the controls with words, in this order.
std::array<QWidget*, 13> captioned(TForm1* f) {
  return {f->loadBtn, f->storeBtn,  f->gridBtn,    f->digitBtn, f->playBtn,     f->helpBtn, f->Label1,
          f->Label2,  f->CheckBox1, f->warningbox, f->hintBtn,  f->optresetBtn, f->clearBtn};
}

QString caption(QWidget* control) {
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  return static_cast<QLabel*>(control)->text();
}

// Whether the caption has room across its control at the control's fixed
// width: a push button's label within the style's contents rectangle, any
// other control no wider than it asks to be. (The heights are the layout's,
// the same in every language.)
bool captionFits(QWidget* control) {
  if (auto* button = qobject_cast<QPushButton*>(control)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return button->fontMetrics().horizontalAdvance(button->text()) <= room.width();
  }
  return control->sizeHint().width() <= control->width();
}

// What the window shows in one language, as the user reads it.
struct TLanguageCase {
  const char* name;
  QStringList uiLanguages;  // the desktop's list
  std::array<const char*, 13> captions;
  const char* gridMessage;
  const char* groupTooLarge;  // an error
  const char* digitsMessage;
  const char* noOptions;  // a warning
  const char* playMessage;
  const char* singleOption;  // basic hints, with the digit as %1
  const char* onlyCell;
  const char* noHints;
  const char* boundSubset;  // deeper hints
  const char* whatIf;
  const char* solved;  // with the count of hints as %1
  const char* solvedOneHint;
  const char* solvedNoHints;
  const char* helpPage;
  const char* missingHelpPage;  // with the path as %1
};

std::ostream& operator<<(std::ostream& out, const TLanguageCase& c) { return out << c.name; }

const TLanguageCase english = {
    "English",
    {"en-US", "en-Latn-US", "en"},
    {"open", "save", "grid", "digits", "solve", "help", "width", "height", "options", "warnings", "hint",
     "reset opts.", "clear"},
    "draw the walls, click DIGITS",
    "error: group > 5",
    "enter the given digits, click SOLVE",
    "no options left in a cell",
    "find the solution..",
    "single option %1",
    "only cell for option %1",
    "no hints found",
    "click HINT to remove the red option(s)",
    "a 4 here runs into a contradiction after 1 step",
    "Puzzle solved. Congratulations! (%1 hints)",
    "Puzzle solved. Congratulations! (1 hint)",
    "Puzzle solved. Congratulations!",
    "quor-eng.html",
    "The help page was not found: %1",
};

// The texts in the code: the window as it has always been.
const TLanguageCase dutch = {
    "Dutch",
    {"C"},
    {"open", "save", "rooster", "cijfers", "zoek..", "help", "horizontaal", "vertikaal", "opties", "waarschuwingen",
     "hint", "reset opts.", "clear"},
    "teken lijnen, klik DIGIT",
    "fout: groep > 5",
    "cijfers toevoegen(?), klik PLAY",
    "geen opties in veld ",
    "zoek oplossing..",
    "enkele optie %1",
    "enige veld voor optie %1",
    "geen hints gevonden",
    "klik HINT om rode optie(s) te verwijderen",
    "met 4 hier loopt het vast na 1 stap(pen)",
    "Puzzel is opgelost. Gefeliciteerd ! (%1 hints)",
    "Puzzel is opgelost. Gefeliciteerd ! (1 hints)",
    "Puzzel is opgelost. Gefeliciteerd !",
    "quor-ned.html",
    "De hulppagina is niet gevonden: %1",
};

TLanguageCase dutchDesktop() {
  TLanguageCase c = dutch;
  c.name = "DutchDesktop";
  c.uiLanguages = {"nl-NL", "nl-Latn-NL", "nl"};
  return c;
}

// 5 x 5: cell 1 alone, a row of four, then four rows of five.
const char* const smallLayout =
    "ABBBB"
    "CCCCC"
    "DDDDD"
    "EEEEE"
    "FFFFF";

class LanguageTest : public WindowTest, public ::testing::WithParamInterface<TLanguageCase> {
 protected:
  // The language as the program sets it at start, before the window is made.
  void SetUp() override {
    ASSERT_TRUE(setLanguage(chooseLanguage(GetParam().uiLanguages)));
    WindowTest::SetUp();
  }
  void TearDown() override {
    WindowTest::TearDown();
    setLanguage(lnDutch);
  }

  static void hint() { click(static_cast<QWidget*>(Form1->hintBtn)); }
  static QString text(const char* format, int n) { return QString::fromUtf8(format).arg(n); }
  static QString text(const char* format, const QString& s) { return QString::fromUtf8(format).arg(s); }
};

TEST_P(LanguageTest, CaptionsInTheLanguageFitTheirControls) {
  const TLanguageCase& c = GetParam();
  const auto controls = captioned(Form1);
  for (std::size_t i = 0; i < controls.size(); ++i) {
    EXPECT_EQ(caption(controls[i]), QString::fromUtf8(c.captions[i])) << i;
    EXPECT_TRUE(captionFits(controls[i])) << caption(controls[i]).toStdString() << " is cut off";
  }
  // The pop-up hints are English whatever the language.
  EXPECT_EQ(Form1->gridBtn->toolTip(), "draw new grid");
  EXPECT_EQ(message(), c.gridMessage);
}

TEST_P(LanguageTest, ErrorAndWarningMessages) {
  const TLanguageCase& c = GetParam();
  // The board with its outer walls only is one group of 150 cells.
  click(Form1->digitBtn);
  EXPECT_EQ(message(), c.groupTooLarge);
  click(Form1->clearBtn);
  EXPECT_EQ(message(), c.gridMessage);

  putBoard(layoutBoard(5, 5, smallLayout));
  fitBoard();
  click(Form1->digitBtn);
  ASSERT_EQ(game().gameMode(), gmDigits);
  EXPECT_EQ(message(), c.digitsMessage);
  // A 1 next to the one-cell group of cell 1 leaves that cell no option.
  cursorTo(7);
  type('1');
  EXPECT_EQ(message(), c.noOptions);
  key(Qt::Key_Delete);
  click(Form1->playBtn);
  ASSERT_EQ(game().gameMode(), gmPlay);
  EXPECT_EQ(message(), c.playMessage);
}

TEST_P(LanguageTest, BasicHintsAndTheSolvedMessage) {
  const TLanguageCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(enterPuzzle(testPuzzle(QUOR_HINTS_SOLVE)));
  click(Form1->playBtn);
  tick(Form1->CheckBox1);
  std::set<THintKind> seen;
  for (int i = 0; i < 400 && game().gameMode() == gmPlay; ++i) {
    hint();
    if (game().pendingHint() == hkSingleOption) {
      EXPECT_EQ(message(), text(c.singleOption, game().singleHint().digit));
    } else if (game().pendingHint() == hkOnlyCell) {
      EXPECT_EQ(message(), text(c.onlyCell, game().onlyCellHint().digit));
    }
    seen.insert(game().pendingHint());
  }
  ASSERT_EQ(game().gameMode(), gmSolved);
  EXPECT_TRUE(seen.count(hkSingleOption) == 1 && seen.count(hkOnlyCell) == 1);
  EXPECT_GT(game().hintCount(), 1);
  EXPECT_EQ(message(), text(c.solved, game().hintCount()));
  // The solved message again after one hint and after none: play mode
  // starts the count.
  const THint none = {};
  applyMove(TMove::setMode(gmPlay));
  applyMove(TMove::showHint(none));
  setMode(gmSolved);
  EXPECT_EQ(message(), c.solvedOneHint);
  applyMove(TMove::setMode(gmPlay));
  setMode(gmSolved);
  EXPECT_EQ(message(), c.solvedNoHints);
}

TEST_P(LanguageTest, DeeperHints) {
  const TLanguageCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(enterPuzzle(asTestPuzzle(fiveByFive, "five by five")));
  click(Form1->playBtn);
  tick(Form1->CheckBox1);
  for (int i = 0; i < 100 && message() != c.noHints; ++i) hint();
  ASSERT_EQ(message(), c.noHints);
  hint();
  ASSERT_EQ(game().pendingHint(), hkBoundSubset);
  EXPECT_EQ(message(), c.boundSubset);
  hint();
  ASSERT_EQ(game().pendingHint(), hkWhatIf);
  EXPECT_EQ(message(), c.whatIf);
}

TEST_P(LanguageTest, HelpPageOfTheLanguage) {
  const TLanguageCase& c = GetParam();
  click(Form1->helpBtn);
  ASSERT_EQ(openedUrls.size(), 1u);
  EXPECT_EQ(openedUrls[0].fileName(), c.helpPage);
  // The program's own window shows that page, with the page's title.
  QTextBrowser* help = showHelpWindow(Form1, localHelpPage());
  EXPECT_EQ(QFileInfo(help->source().toLocalFile()).fileName(), c.helpPage);
  EXPECT_EQ(help->windowTitle(), help->documentTitle());
  EXPECT_TRUE(help->toPlainText().contains(c.captions[2]));
  delete help;
  const QString missing = QStringLiteral("/nonexistent/") + c.helpPage;
  EXPECT_EQ(showHelpWindow(Form1, missing)->toPlainText().toStdString(),
            text(c.missingHelpPage, missing).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Desktops, LanguageTest, ::testing::Values(english, dutch, dutchDesktop()),
                         [](const auto& info) { return std::string(info.param.name); });

// Qt's own dialogs (open, save, print) speak the window's language: Dutch
// with Qt's translation where the system has it, English otherwise.
TEST(QtDialogs, SpeakTheWindowsLanguage) {
  if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_nl.qm")))
    GTEST_SKIP() << "Qt's Dutch translation (qt6-translations-l10n) is not installed";
  const std::pair<const char*, const char*> texts[] = {
      {"QFileDialog", "Save As"}, {"QFileDialog", "Open"}, {"QPrintDialog", "Print"}};
  const QString dutch[] = {"Opslaan als", "Openen", "Afdrukken"};
  for (const TLanguage language : {lnDutch, lnEnglish, lnDutch}) {
    ASSERT_TRUE(setLanguage(language));
    for (std::size_t k = 0; k < std::size(texts); ++k) {
      const QString shown = QCoreApplication::translate(texts[k].first, texts[k].second);
      EXPECT_EQ(shown, language == lnDutch ? dutch[k] : QString::fromLatin1(texts[k].second))
          << texts[k].second << ", language " << int(language);
    }
  }
}

// ---------------------------------------------------------------------------
// Every message has its English

struct TTranslated {
  std::string what;
  QString dutch, english;
};

// Every hint kind with a message, and every outcome of saving and loading:
// what the Dutch window shows has English of its own. New kinds and outcomes
// are found by running through all values.
TEST(EnglishMessages, EveryHintAndFileMessageIsTranslated) {
  auto messages = [] {
    std::vector<std::pair<std::string, QString>> out;
    for (int kind = 0; kind < 256; ++kind) {
      THint hint = {};
      hint.kind = THintKind(kind);
      hint.digit = {5, 3};
      hint.whatIf = {5, 3, 2, 0};
      hint.wrong.count = 2;
      out.push_back({"hint kind " + std::to_string(kind), hintMessage(hint)});
    }
    for (int result = 0; result < 256; ++result) {
      out.push_back({"save result " + std::to_string(result), saveMessage(TSaveResult(result))});
      out.push_back({"load result " + std::to_string(result), loadMessage(TLoadResult(result))});
    }
    // Every outcome of a picture: sure, in doubt with each count of
    // solutions, and each fault.
    TPictureReading reading;
    reading.status = psRead;
    reading.sure = true;
    out.push_back({"picture read", pictureMessage(reading)});
    reading.sure = false;
    reading.doubts.resize(2);
    for (const std::uint8_t solutions : {0, 1, 2}) {
      reading.solutions = solutions;
      reading.decided = true;
      out.push_back({"picture in doubt, solutions " + std::to_string(solutions), pictureMessage(reading)});
    }
    reading.decided = false;
    out.push_back({"picture in doubt, solutions undetermined", pictureMessage(reading)});
    for (int fault = pfNone; fault <= pfBadGroups; ++fault) {
      reading.status = fault >= pfNoBoard ? psNoPuzzle : psNoPicture;
      reading.fault = TPictureFault(fault);
      out.push_back({"picture fault " + std::to_string(fault), pictureMessage(reading)});
    }
    out.push_back({"no picture on the clipboard", noClipboardPictureMessage()});
    return out;
  };
  setLanguage(lnDutch);
  const auto dutchTexts = messages();
  ASSERT_TRUE(setLanguage(lnEnglish));
  const auto englishTexts = messages();
  setLanguage(lnDutch);
  int translated = 0;
  for (std::size_t i = 0; i < dutchTexts.size(); ++i) {
    if (dutchTexts[i].second.isEmpty()) {
      EXPECT_TRUE(englishTexts[i].second.isEmpty()) << englishTexts[i].first;
      continue;
    }
    EXPECT_NE(englishTexts[i].second, dutchTexts[i].second) << dutchTexts[i].first << " has no English";
    ++translated;
  }
  // The messages of the hint kinds, the file's outcomes and the pictures' that the window has today.
  EXPECT_GE(translated, 11 + 3 + 5 + 5 + 8 + 1);
  // Counts in one English sentence, the Dutch as it always was.
  EXPECT_EQ(dutchTexts[hkWrongCells].second, "fout: 2 veld(en) klopt niet met de oplossing");
  EXPECT_EQ(englishTexts[hkWrongCells].second, "error: 2 cells disagree with the solution");
  EXPECT_EQ(dutchTexts[hkWhatIf].second, "met 3 hier loopt het vast na 2 stap(pen)");
  EXPECT_EQ(englishTexts[hkWhatIf].second, "a 3 here runs into a contradiction after 2 steps");
}

// A chain shown in parts names the part in either language; a chain of one
// part does not.
TEST(EnglishMessages, ThePartOfALongChain) {
  THint hint = {};
  hint.kind = hkWhatIf;
  hint.whatIf = {7, 3, 16, 0};
  hint.chain.branches = 1;
  hint.chain.branch[0].steps.resize(17);
  hint.chain.length = 16;
  ASSERT_EQ(chainParts(hint.chain), 2);
  EXPECT_EQ(shownHintMessage(hint, 2), "met 3 hier loopt het vast na 16 stap(pen) (deel 2 van 2)");
  ASSERT_TRUE(setLanguage(lnEnglish));
  const QString english = shownHintMessage(hint, 1);
  setLanguage(lnDutch);
  EXPECT_EQ(english, "a 3 here runs into a contradiction after 16 steps (part 1 of 2)");
  hint.chain.branch[0].steps.resize(7);
  hint.chain.length = hint.whatIf.steps = 6;
  EXPECT_EQ(shownHintMessage(hint, 1), "met 3 hier loopt het vast na 6 stap(pen)");
}

TEST(EnglishMessages, OneHintOrStepIsSaidInTheSingular) {
  ASSERT_TRUE(setLanguage(lnEnglish));
  THint wrong = {};
  wrong.kind = hkWrongCells;
  wrong.wrong.count = 1;
  const QString oneCell = hintMessage(wrong);
  const QString oneStep = whatIfMessage(TWhatIfHint{7, 4, 1, 0});
  const QString noStep = whatIfMessage(TWhatIfHint{7, 4, 0, 0});
  setLanguage(lnDutch);
  EXPECT_EQ(oneCell, "error: 1 cell disagrees with the solution");
  EXPECT_EQ(oneStep, "a 4 here runs into a contradiction after 1 step");
  EXPECT_EQ(noStep, "a 4 here runs into a contradiction");
  EXPECT_EQ(whatIfMessage(TWhatIfHint{7, 4, 1, 0}), "met 4 hier loopt het vast na 1 stap(pen)");
}

}  // namespace
