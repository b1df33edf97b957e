#include "console/title_art.h"

#include <array>
#include <map>

namespace {

constexpr char FULL = static_cast<char>(219);
constexpr char UPPER = static_cast<char>(223);
constexpr char LOWER = static_cast<char>(220);

using Glyph = std::array<const char*, 5>;

// Five by five pixel letters; '#' is a lit pixel.
const std::map<char, Glyph>& font() {
  static const std::map<char, Glyph> glyphs = {
      {'A', {".###.", "#...#", "#####", "#...#", "#...#"}},
      {'B', {"####.", "#...#", "####.", "#...#", "####."}},
      {'C', {".####", "#....", "#....", "#....", ".####"}},
      {'D', {"####.", "#...#", "#...#", "#...#", "####."}},
      {'E', {"#####", "#....", "####.", "#....", "#####"}},
      {'F', {"#####", "#....", "####.", "#....", "#...."}},
      {'I', {"#####", "..#..", "..#..", "..#..", "#####"}},
      {'K', {"#...#", "#..#.", "###..", "#..#.", "#...#"}},
      {'L', {"#....", "#....", "#....", "#....", "#####"}},
      {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#"}},
      {'O', {".###.", "#...#", "#...#", "#...#", ".###."}},
      {'R', {"####.", "#...#", "####.", "#..#.", "#...#"}},
      {'S', {".####", "#....", ".###.", "....#", "####."}},
      {'T', {"#####", "..#..", "..#..", "..#..", "..#.."}},
      {'V', {"#...#", "#...#", "#...#", ".#.#.", "..#.."}},
  };
  return glyphs;
}

bool lit(const Glyph& g, int row, int col) { return row < 5 && g[row][col] == '#'; }

const Glyph& glyphOf(char c) {
  static const Glyph blank = {".....", ".....", ".....", ".....", "....."};
  auto found = font().find(c);
  return found == font().end() ? blank : found->second;
}

}  // namespace

std::vector<std::string> blockLetters(const std::string& word) {
  std::vector<std::string> rows(3);
  for (size_t i = 0; i < word.size(); ++i) {
    const Glyph& g = glyphOf(word[i]);
    for (int textRow = 0; textRow < 3; ++textRow) {
      if (i > 0) rows[textRow] += ' ';
      for (int col = 0; col < 5; ++col) {
        bool top = lit(g, 2 * textRow, col);
        bool bottom = lit(g, 2 * textRow + 1, col);
        rows[textRow] += top && bottom ? FULL : top ? UPPER : bottom ? LOWER : ' ';
      }
    }
  }
  return rows;
}

std::vector<std::string> tallBlockLetters(const std::string& word) {
  std::vector<std::string> rows(6);
  for (size_t i = 0; i < word.size(); ++i) {
    const Glyph& g = glyphOf(word[i]);
    for (int row = 0; row < 6; ++row) {
      if (i > 0) rows[row] += "  ";
      for (int col = 0; col < 5; ++col) {
        if (row < 5) {
          rows[row] += lit(g, row, col) ? FULL : ' ';
        } else {
          rows[row] += lit(g, 4, col) ? UPPER : ' ';
        }
      }
    }
  }
  return rows;
}
