// The 608-byte image: its exact bytes, and which images a load refuses.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

#include "board.h"
#include "file_test_util.h"
#include "game.h"
#include "io_unit.h"
#include "puzzle_data.h"
#include "puzzle_states.h"

namespace {

const char* const smallPuzzle = "basic-6x6-1";  // has groups of five cells and of fewer
const char* const largePuzzle = "basic-15x10-1";

// Offset of the four-byte word of cell n, counted from 1. The words follow an 8-byte header, so
// at(1) is 8, at(26) is 108 and at(150) is 604, the last word of the 608 bytes.
std::size_t at(int n) { return cellWordOffset + 4 * std::size_t(n - 1); }

// Takes the raw bytes without cellWord, so a check of what encodeImage wrote does not lean on the
// decoder.
std::array<std::uint8_t, 4> wordBytes(const TFileImage& image, int n) {
  return {image[at(n)], image[at(n) + 1], image[at(n) + 2], image[at(n) + 3]};
}

// Checks nothing, so that the damage cases can store values a load must refuse. The last byte
// holds the kind in its low half and the digit in its high half: a given 3 becomes 0x31. A kind
// above 15 would run into the digit.
void putWord(TFileImage& image, int n, const TCellWord& w) {
  image[at(n)] = w.walls;
  image[at(n) + 1] = w.options;
  image[at(n) + 2] = w.group;
  image[at(n) + 3] = std::uint8_t(w.kind | (w.digit << 4));
}

int boardCellsOf(const TFileImage& image) { return int(image[4]) * int(image[5]); }

// The number of board cells of each group number in the image.
std::array<int, 256> groupSizesOf(const TFileImage& image) {
  // One counter for each value a group byte can have, so a damaged number such as 0 or 255 still
  // has its place in the array.
  std::array<int, 256> sizes{};
  for (int n = 1; n <= boardCellsOf(image); ++n) ++sizes[cellWord(image, std::uint8_t(n)).group];
  return sizes;
}

// The first board cell for which pred holds; the case's puzzle must have one.
int firstCell(const TFileImage& image, const std::function<bool(const TCellWord&, int groupSize)>& pred) {
  // Counted before the search, so pred gets the size of the whole group, with the cells after n
  // included.
  const auto sizes = groupSizesOf(image);
  for (int n = 1; n <= boardCellsOf(image); ++n) {
    const TCellWord w = cellWord(image, std::uint8_t(n));
    if (pred(w, sizes[w.group])) return n;
  }
  // A throw instead of a cell number such as 0, which would make at() point before the cell words
  // and damage the wrong bytes.
  throw std::runtime_error("the test puzzle has no such cell");
}

int firstDigitCell(const TFileImage& image) {
  return firstCell(image, [](const TCellWord& w, int) { return w.digit != 0; });
}
int firstEmptyCell(const TFileImage& image) {
  return firstCell(image, [](const TCellWord& w, int) { return w.digit == 0; });
}

// Changes one field of one cell's word.
void changeCell(TFileImage& image, int n, const std::function<void(TCellWord&)>& change) {
  // Reads the word, changes it and writes it back, so the fields that change does not name keep
  // the values cellWord gave.
  TCellWord w = cellWord(image, std::uint8_t(n));
  change(w);
  putWord(image, n, w);
}

TFileImage puzzleImage(TGameMode m, const char* id = smallPuzzle) {
  const ModelSnapshot s = puzzleState(testPuzzle(id), m);
  TFileImage image;
  encodeImage(image, s.board, s.mode);
  return image;
}

// A 15 x 10 board in digits mode whose cells are numbered into groups by
// groupOf; every cell is empty with the full options of its group.
TFileImage numberedImage(const std::function<int(int cell)>& groupOf) {
  TFileImage image{};
  image[0] = 'q', image[1] = 'u', image[2] = 'o', image[3] = 'r';
  // Height comes before width. Both must be set before groupSizesOf is called, which counts 10 *
  // 15 = 150 cells from these two bytes.
  image[4] = 10, image[5] = 15, image[6] = gmDigits;
  // The first pass only numbers the cells: a group's size, and with it the options of its cells,
  // is known once every cell has its number.
  for (int n = 1; n <= 150; ++n) putWord(image, n, {0, 0, std::uint8_t(groupOf(n)), 0, 0});
  const auto sizes = groupSizesOf(image);
  for (int n = 1; n <= 150; ++n) changeCell(image, n, [&](TCellWord& w) { w.options = fullMask[sizes[w.group]]; });
  return image;
}

// 74 groups of two cells and then groups 75 and 76 of one cell each.
int seventySixGroups(int n) { return n <= 148 ? (n + 1) / 2 : n - 74; }
// 75 groups of two cells.
int seventyFiveGroups(int n) { return (n + 1) / 2; }

// ---------------------------------------------------------------------------
// Exact bytes

TEST(FileImageBytes, FiveByFiveGridSavedInGridMode) {
  TBoard b = emptyBoard();
  // What a larger board left past cell 25 is not part of the file.
  for (int n = 26; n <= maxCells; ++n) b.cells[n] = TCell{dkGiven, 2, 4, 9, 15, 1};
  // The size is set first, because setBorderWalls gets nothing but the board to learn it from.
  b.width = 5;
  b.height = 5;
  setBorderWalls(b);

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  FakeChooser dialog(dir.filePath("quor_grid"));
  // Goes through savePuzzle and the disk, so the bytes checked are those of a real file and not
  // just of encodeImage.
  ASSERT_EQ(savePuzzle(dialog, b, gmGrid), srSaved);
  const QByteArray bytes = readFileBytes(dir.filePath("quor_grid"));

  // A 5 x 5 board takes the full size as well: 8 bytes of header and 150 words of 4 bytes.
  ASSERT_EQ(bytes.size(), 608);
  // The length is given because the text holds zero bytes, at which a plain C string would end.
  // After the letters come height, width, the mode byte and byte 7.
  EXPECT_EQ(bytes.left(8), QByteArray("quor\x05\x05\x00\x00", 8));
  // Left counts 1, top 2, right 4 and bottom 8. The first cell has left and top, 1 + 2 = 3; the
  // last has right and bottom, 4 + 8 = 12; inner cells have 0.
  const std::array<std::uint8_t, 25> borderWalls = {3, 2, 2, 2, 6, 1, 0, 0, 0, 4, 1, 0, 0,
                                                    0, 4, 1, 0, 0, 0, 4, 9, 8, 8, 8, 12};
  for (int n = 1; n <= 25; ++n) {
    // Only the wall byte may differ from zero: a bare grid has no options, groups or digits.
    QByteArray expected(4, '\0');
    expected[0] = char(borderWalls[std::size_t(n - 1)]);
    EXPECT_EQ(bytes.mid(qsizetype(at(n)), 4), expected) << "cell " << n;
  }
  // The 150 - 25 = 125 words past the board must be zero although the board's own cells there are
  // filled.
  EXPECT_EQ(bytes.mid(qsizetype(at(26))), QByteArray(125 * 4, '\0'));
}

TEST(FileImageBytes, CellWordsAndModeByte) {
  TBoard b = emptyBoard();
  b.width = 5;
  b.height = 5;
  b.cells[1] = TCell{dkNone, 0, 8, 7, 3, 0};        // empty, group 7, walls left and top, option 3
  b.cells[2] = TCell{dkGiven, 3, 8, 7, 3, 1};       // the same cell holding the given digit 3
  b.cells[25] = TCell{dkPlayed, 5, 32, 75, 15, 0};  // played 5 in group 75, walled in
  TFileImage image;
  // Filled with a value other than zero, so the zeros expected in byte 7 and in word 26 show that
  // encodeImage writes them itself.
  image.fill(0xEE);
  encodeImage(image, b, gmSolved);

  EXPECT_EQ(image[6], gmSolved);
  EXPECT_EQ(image[7], 0);
  EXPECT_EQ(wordBytes(image, 1), (std::array<std::uint8_t, 4>{0x03, 0x08, 0x07, 0x00}));
  // Differs from cell 1 in the last byte alone: digit 3 above kind 1. The cell's mark of 1 leaves
  // no trace, as the word has no place for it.
  EXPECT_EQ(wordBytes(image, 2), (std::array<std::uint8_t, 4>{0x03, 0x08, 0x07, 0x31}));
  // Walls 15 are 0x0F, the option bit of digit 5 is 1 << 5 = 0x20, group 75 is 0x4B, and digit 5
  // above kind 2 gives 0x52.
  EXPECT_EQ(wordBytes(image, 25), (std::array<std::uint8_t, 4>{0x0F, 0x20, 0x4B, 0x52}));
  EXPECT_EQ(wordBytes(image, 26), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));

  const TCellWord w = cellWord(image, 25);
  EXPECT_EQ(w.walls, 15);
  EXPECT_EQ(w.options, 32);
  EXPECT_EQ(w.group, 75);
  EXPECT_EQ(w.kind, dkPlayed);
  EXPECT_EQ(w.digit, 5);
}

// ---------------------------------------------------------------------------
// Damaged files: each case breaks one thing in an image this program wrote.

struct DamageCase {
  // Becomes the end of the gtest name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  std::string name;
  TGameMode base;  // the mode of the real puzzle that is damaged
  std::function<void(TFileImage&)> damage;
  // The fault checkImage must name first. Some cases break a second rule as well: digit15InGrid
  // also puts a digit in a grid cell, and digit6 also sets option bit 6, yet both expect ffDigit.
  // The order of the checks is therefore part of what is tested.
  TFileFault fault;
  const char* puzzle = smallPuzzle;
};

// Lets gtest print a case by its name; without it a failure would show the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const DamageCase& c) { return out << c.name; }

// Sizes are tried just outside their limits: widths 4 and 16 around 5 to 15, heights 4 and 11
// around 5 to 10. Cell cases look up a fitting cell or use a fixed number that lies on the 6 x 6
// board. Where a digit gets a wrong option, the value depends on the digit: a 1 gets bit 2 (4),
// any other digit bit 1 (2), so it never matches by chance.
const DamageCase damageCases[] = {
    {"width4", gmPlay, [](TFileImage& i) { i[5] = 4; }, ffWidth},
    {"width16", gmPlay, [](TFileImage& i) { i[5] = 16; }, ffWidth},
    {"width0", gmGrid, [](TFileImage& i) { i[5] = 0; }, ffWidth},
    {"height4", gmPlay, [](TFileImage& i) { i[4] = 4; }, ffHeight},
    {"height11", gmGrid, [](TFileImage& i) { i[4] = 11; }, ffHeight},
    {"height15", gmDigits, [](TFileImage& i) { i[4] = 15; }, ffHeight, largePuzzle},
    {"mode4", gmPlay, [](TFileImage& i) { i[6] = 4; }, ffMode},
    {"mode15", gmGrid, [](TFileImage& i) { i[6] = 0xFF; }, ffMode},
    {"kind3", gmPlay, [](TFileImage& i) { changeCell(i, firstDigitCell(i), [](TCellWord& w) { w.kind = 3; }); },
     ffKind},
    {"digit6", gmPlay,
     [](TFileImage& i) { changeCell(i, firstDigitCell(i), [](TCellWord& w) { w.digit = 6, w.options = 64; }); },
     ffDigit},
    {"digit15InGrid", gmGrid,
     [](TFileImage& i) { changeCell(i, 7, [](TCellWord& w) { w.digit = 15, w.kind = dkGiven; }); }, ffDigit},
    {"digitWithoutKind", gmPlay,
     [](TFileImage& i) { changeCell(i, firstDigitCell(i), [](TCellWord& w) { w.kind = dkNone; }); }, ffKindDigit},
    {"kindWithoutDigit", gmPlay,
     [](TFileImage& i) { changeCell(i, firstEmptyCell(i), [](TCellWord& w) { w.kind = dkPlayed; }); }, ffKindDigit},
    {"optionBit0", gmPlay,
     [](TFileImage& i) { changeCell(i, firstEmptyCell(i), [](TCellWord& w) { w.options |= 1; }); }, ffOptionBits},
    {"optionBit6", gmDigits,
     [](TFileImage& i) { changeCell(i, firstEmptyCell(i), [](TCellWord& w) { w.options |= 64; }); }, ffOptionBits},
    {"optionBit7OnDigit", gmSolved, [](TFileImage& i) { changeCell(i, 1, [](TCellWord& w) { w.options |= 128; }); },
     ffOptionBits},
    {"digitWithSecondOption", gmPlay,
     [](TFileImage& i) { changeCell(i, firstDigitCell(i), [](TCellWord& w) { w.options |= w.digit == 1 ? 4 : 2; }); },
     ffDigitOptions},
    {"digitWithoutOptions", gmSolved, [](TFileImage& i) { changeCell(i, 3, [](TCellWord& w) { w.options = 0; }); },
     ffDigitOptions},
    {"digitWithOtherOption", gmDigits,
     [](TFileImage& i) { changeCell(i, firstDigitCell(i), [](TCellWord& w) { w.options = w.digit == 1 ? 4 : 2; }); },
     ffDigitOptions},
    {"gridCellWithOptions", gmGrid, [](TFileImage& i) { changeCell(i, 36, [](TCellWord& w) { w.options = 2; }); },
     ffGridCell},
    {"gridCellWithDigit", gmGrid,
     [](TFileImage& i) { changeCell(i, 1, [](TCellWord& w) { w.digit = 1, w.kind = dkGiven, w.options = 2; }); },
     ffGridCell},
    {"group0", gmDigits, [](TFileImage& i) { changeCell(i, 36, [](TCellWord& w) { w.group = 0; }); }, ffGroupNumber},
    {"group76", gmPlay, [](TFileImage& i) { changeCell(i, 1, [](TCellWord& w) { w.group = 76; }); }, ffGroupNumber},
    {"group255", gmSolved, [](TFileImage& i) { changeCell(i, 20, [](TCellWord& w) { w.group = 255; }); },
     ffGroupNumber},
    {"seventySixGroups", gmDigits, [](TFileImage& i) { i = numberedImage(seventySixGroups); }, ffGroupNumber},
    {"groupOfSix", gmDigits,
     [](TFileImage& i) {
       const int five = firstCell(i, [](const TCellWord&, int size) { return size == 5; });
       const std::uint8_t g = cellWord(i, std::uint8_t(five)).group;
       // The cell is taken from a group of two or more, so that group's number stays in use.
       // Taking the only cell of a group could leave a gap in the numbers, which is a different
       // fault.
       const int other = firstCell(i, [g](const TCellWord& w, int size) { return w.group != g && size >= 2; });
       changeCell(i, other, [g](TCellWord& w) { w.group = g; });
     },
     ffGroupSize},
    {"groupNumberUnused", gmPlay,
     [](TFileImage& i) {
       // Moves the last group up by one number and so leaves a gap: with groups 1 to 9, the cells
       // of 9 become 10 and 9 is unused. On 36 cells the new number is at most 37, well within the
       // 75 allowed, so ffGroupNumber cannot come first.
       std::uint8_t highest = 0;
       for (int n = 1; n <= boardCellsOf(i); ++n) highest = std::max(highest, cellWord(i, std::uint8_t(n)).group);
       for (int n = 1; n <= boardCellsOf(i); ++n)
         if (cellWord(i, std::uint8_t(n)).group == highest) changeCell(i, n, [](TCellWord& w) { ++w.group; });
     },
     ffGroupUnused},
    {"optionsBeyondGroup", gmDigits,
     [](TFileImage& i) {
       // The group must have fewer than five cells, so that the added bit, size + 1, is at most 5.
       // In a group of three it is 1 << 4 = 16. In a group of five it would be bit 6, which is
       // ffOptionBits instead.
       const int n = firstCell(i, [](const TCellWord& w, int size) { return w.digit == 0 && size < 5; });
       const int size = groupSizesOf(i)[cellWord(i, std::uint8_t(n)).group];
       changeCell(i, n, [size](TCellWord& w) { w.options |= std::uint8_t(1u << (size + 1)); });
     },
     ffGroupOptions},
    {"digitBeyondGroup", gmSolved,
     [](TFileImage& i) {
       const int n = firstCell(i, [](const TCellWord&, int size) { return size < 5; });
       const int size = groupSizesOf(i)[cellWord(i, std::uint8_t(n)).group];
       changeCell(i, n, [size](TCellWord& w) {
         // Digit and option change together, or ffDigitOptions would apply. In a group of four the
         // digit becomes 5 and the options 32, both valid but for the size of the group.
         w.digit = std::uint8_t(size + 1), w.options = std::uint8_t(1u << (size + 1));
       });
     },
     ffGroupDigit},
};

class DamagedFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFile, IsRefusedAndChangesNothing) {
  const DamageCase& c = GetParam();
  TFileImage image = puzzleImage(c.base, c.puzzle);
  // Shows that the fault found below comes from the damage and not from the puzzle.
  ASSERT_EQ(checkImage(image), ffNone) << "the undamaged image must pass";
  c.damage(image);
  EXPECT_EQ(checkImage(image), c.fault);

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  writeFileBytes(dir.filePath("quor_damaged"), imageBytes(image));

  // Another puzzle is on the board, with red circles, in play mode.
  ModelSnapshot other = puzzleState(testPuzzle(largePuzzle), gmPlay);
  indexGroups(other.board);
  // A load sets marks to 0, so this one would be lost if the refused file reached the game.
  other.board.cells[5].mark = 1;
  TGame game;
  restoreSnapshot(game, other);
  // Taken from the game and not from other, so the comparison below sees only what the load
  // changes.
  const ModelSnapshot before = takeSnapshot(game);

  WindowRecorder window(game);
  FakeChooser dialog(dir.filePath("quor_damaged"));
  // The load gives lrDamaged whatever the fault; which one it was is seen only through checkImage
  // above.
  EXPECT_EQ(window.load(dialog), std::optional<TLoadResult>(lrDamaged));
  EXPECT_EQ(snapshotDifference(before, takeSnapshot(game)), "");
  EXPECT_FALSE(window.puzzleTouched);
  EXPECT_TRUE(window.modes.empty());
  EXPECT_TRUE(window.captions.empty());
}

INSTANTIATE_TEST_SUITE_P(OneFaultEach, DamagedFile, ::testing::ValuesIn(damageCases),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Files this program can write, at the edges of what the checks allow: each
// loads, and every board cell is what its word says, with mark 0.

struct EdgeCase {
  std::string name;
  // Runs inside the test body, so an expectation in a maker counts for the test of its case.
  std::function<TFileImage()> make;
};

std::ostream& operator<<(std::ostream& out, const EdgeCase& c) { return out << c.name; }

// Grid mode, because the cells of a bare board have group 0, which the other modes refuse.
TFileImage sizedGrid(std::uint8_t width, std::uint8_t height) {
  TBoard b = emptyBoard();
  b.width = width;
  b.height = height;
  setBorderWalls(b);
  TFileImage image;
  encodeImage(image, b, gmGrid);
  return image;
}

const EdgeCase edgeCases[] = {
    {"smallest", [] { return sizedGrid(5, 5); }},
    {"largest", [] { return sizedGrid(15, 10); }},
    {"narrowAndHigh", [] { return sizedGrid(5, 10); }},
    {"wideAndLow", [] { return sizedGrid(15, 5); }},
    {"modeByteHighBits",
     [] {
       TFileImage i = puzzleImage(gmPlay);
       // Only the low half is the mode: 0xF2 must load as mode 2.
       i[6] = 0xF2;
       return i;
     }},
    {"byte7Set",
     [] {
       TFileImage i = puzzleImage(gmDigits);
       i[7] = 0xAB;
       return i;
     }},
    {"wallHighBits",
     [] {
       TFileImage i = puzzleImage(gmSolved);
       // Sets the high halves alone, so the walls in the low halves of all 36 words stay as they
       // were.
       for (int n = 1; n <= 36; ++n) i[at(n)] |= 0xF0;
       return i;
     }},
    {"wordsPastTheBoard",
     [] {
       TFileImage i = puzzleImage(gmPlay);
       // Starts at the first word after the 6 x 6 board, byte 152, and runs to the end. On the
       // board such words would be refused, so the load passes only if they are not checked.
       for (std::size_t b = at(37); b < fileImageSize; ++b) i[b] = 0xFF;
       return i;
     }},
    {"gridAfterFailedTracing",
     [] {
       // Every cell walled in: 150 groups, too many, and grid mode stays
       // with group numbers up to 150 in the cells.
       TBoard b = emptyBoard();
       for (int n = 1; n <= 150; ++n) b.cells[n].walls = 15;
       // Must come before the encoding, since it puts the numbers into the cells. Those above 75
       // pass in grid mode only; group76 shows the refusal in play mode.
       EXPECT_EQ(buildGroups(b), bgTooManyGroups);
       TFileImage image;
       encodeImage(image, b, gmGrid);
       return image;
     }},
    {"emptyCellWithoutOptions",
     [] {
       TFileImage i = puzzleImage(gmPlay);
       // An empty cell may have no options left, whereas a digit without its option is
       // ffDigitOptions.
       changeCell(i, firstEmptyCell(i), [](TCellWord& w) { w.options = 0; });
       return i;
     }},
    {"seventyFiveGroups", [] { return numberedImage(seventyFiveGroups); }},
};

class EdgeFile : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeFile, LoadsAsStored) {
  const TFileImage image = GetParam().make();
  EXPECT_EQ(checkImage(image), ffNone);

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  writeFileBytes(dir.filePath("quor_edge"), imageBytes(image));
  TGame game;
  // The game starts with a solved 15 x 10 puzzle, so the cells past a smaller board hold something
  // that a load could overwrite.
  restoreSnapshot(game, puzzleState(testPuzzle(largePuzzle), gmSolved));
  const ModelSnapshot before = takeSnapshot(game);

  WindowRecorder window(game);
  FakeChooser dialog(dir.filePath("quor_edge"));
  ASSERT_EQ(window.load(dialog), std::optional<TLoadResult>(lrLoaded));
  const TBoard& b = game.board();
  EXPECT_EQ(b.width, image[5]);
  EXPECT_EQ(b.height, image[4]);
  EXPECT_EQ(window.modes, std::vector<TGameMode>{TGameMode(image[6] & 15)});
  const int n = boardCellsOf(image);
  for (int i = 1; i <= n; ++i) {
    const TCell& cell = b.cells[i];
    // Expected values are taken from the raw bytes and not through cellWord, so a fault in the
    // decoder cannot hide itself.
    EXPECT_EQ(cell.walls, image[at(i)] & 15) << "cell " << i;
    EXPECT_EQ(cell.options, image[at(i) + 1]) << "cell " << i;
    EXPECT_EQ(cell.group, image[at(i) + 2]) << "cell " << i;
    EXPECT_EQ(cell.kind, image[at(i) + 3] & 15) << "cell " << i;
    EXPECT_EQ(cell.digit, image[at(i) + 3] >> 4) << "cell " << i;
    EXPECT_EQ(cell.mark, 0) << "cell " << i;
  }
  for (int i = n + 1; i <= maxCells; ++i)
    EXPECT_EQ(std::memcmp(&b.cells[i], &before.board.cells[i], sizeof(TCell)), 0) << "cell " << i;

  // The open indexes the groups outside grid mode.
  if (game.gameMode() != gmGrid) {
    EXPECT_GE(b.groupCount, 1);
    // Each number up to groupCount must have one to five cells, so none is unused.
    for (int g = 1; g <= b.groupCount; ++g) {
      EXPECT_GE(b.groupSize[g], 1) << "group " << g;
      EXPECT_LE(b.groupSize[g], 5) << "group " << g;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Accepted, EdgeFile, ::testing::ValuesIn(edgeCases),
                         [](const auto& info) { return info.param.name; });

// Takes the highest group number allowed, to show that the last entry of the group tables is
// filled too.
TEST(FileImageGroups, SeventyFiveGroupsAreIndexedInFull) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  writeFileBytes(dir.filePath("quor_75"), imageBytes(numberedImage(seventyFiveGroups)));
  TGame game;
  WindowRecorder window(game);
  FakeChooser dialog(dir.filePath("quor_75"));
  ASSERT_EQ(window.load(dialog), std::optional<TLoadResult>(lrLoaded));
  const TBoard& b = game.board();
  EXPECT_EQ(b.groupCount, 75);
  EXPECT_EQ(b.groupSize[75], 2);
  // The first index is the place in the group, the second the group. Cells 149 and 150 both get (n
  // + 1) / 2 = 75, and the members stand in the order of the cells.
  EXPECT_EQ(b.groupMembers[1][75], 149);
  EXPECT_EQ(b.groupMembers[2][75], 150);
}

}  // namespace
