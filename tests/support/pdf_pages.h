// Reads printed PDF documents back with poppler's tools (pdfinfo, pdftotext), for the tests of
// the PDF printer: the number and size of the pages, each page's words with their boxes, each
// page rebuilt as lines of character cells, and pdftotext's own layout of a page.
#pragma once

#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace pdfpages {

inline bool popplerInstalled() {
  return std::system(
             "command -v pdftotext >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1") == 0;
}

// The standard output of a shell command (the tests' own commands and file names only).
inline std::string commandOutput(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

// One line of pdfinfo's report, such as "Pages" or "Page size", without its label.
inline std::string info(const std::string& pdf, const std::string& field) {
  std::istringstream lines(commandOutput("pdfinfo '" + pdf + "' 2>&1"));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(field + ":", 0) == 0) {
      size_t value = line.find_first_not_of(' ', field.size() + 1);
      return value == std::string::npos ? "" : line.substr(value);
    }
  }
  return "";
}

inline int pageCount(const std::string& pdf) {
  std::string pages = info(pdf, "Pages");
  return pages.empty() ? -1 : std::stoi(pages);
}

struct Word {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::string text;  // UTF-8
};

struct Page {
  double width = 0, height = 0;
  std::vector<Word> words;
};

inline std::string unescapeHtml(std::string text) {
  static const std::vector<std::pair<std::string, std::string>> entities = {
      {"&lt;", "<"},   {"&gt;", ">"},  {"&quot;", "\""},
      {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) {
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
      text.replace(at, entity.size(), character);
    }
  }
  return text;
}

// Every page with its words, from pdftotext -bbox.
inline std::vector<Page> pages(const std::string& pdf) {
  std::string html = commandOutput("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
  static const std::regex pageTag(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
  static const std::regex wordTag(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::vector<Page> result;
  std::istringstream lines(html);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, pageTag)) {
      result.push_back(Page{std::stod(m[1]), std::stod(m[2]), {}});
    } else if (std::regex_search(line, m, wordTag) && !result.empty()) {
      result.back().words.push_back(Word{std::stod(m[1]), std::stod(m[2]), std::stod(m[3]),
                                         std::stod(m[4]), unescapeHtml(m[5])});
    }
  }
  return result;
}

inline std::vector<std::string> utf8Characters(const std::string& text) {
  std::vector<std::string> characters;
  for (size_t i = 0; i < text.size();) {
    size_t length = 1;
    auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xF0)
      length = 4;
    else if (lead >= 0xE0)
      length = 3;
    else if (lead >= 0xC0)
      length = 2;
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

// The page as lines of character cells, the way a person reads a printed page: a word's line
// is the line of 1/6 inch (from the top margin) that holds its middle, its column its distance
// from the left margin in its own character width. Trailing blanks and lines are dropped.
inline std::vector<std::string> pageLines(const Page& page, double margin) {
  const double linePoints = 12.0;
  std::map<int, std::vector<std::string>> cells;
  for (const Word& word : page.words) {
    std::vector<std::string> characters = utf8Characters(word.text);
    double advance = (word.xMax - word.xMin) / static_cast<double>(characters.size());
    int line = static_cast<int>(std::floor(((word.yMin + word.yMax) / 2 - margin) / linePoints));
    int column = static_cast<int>(std::lround((word.xMin - margin) / advance));
    std::vector<std::string>& row = cells[line];
    for (size_t i = 0; i < characters.size(); ++i) {
      size_t cell = static_cast<size_t>(column) + i;
      if (row.size() <= cell) row.resize(cell + 1, " ");
      row[cell] = characters[i];
    }
  }
  std::vector<std::string> lines;
  for (const auto& [line, row] : cells) {
    if (line < 0) continue;
    lines.resize(static_cast<size_t>(line) + 1);
    for (const std::string& cell : row) lines[static_cast<size_t>(line)] += cell;
  }
  return lines;
}

// pdftotext -layout of one page (from 1).
inline std::string layoutText(const std::string& pdf, int page) {
  std::string n = std::to_string(page);
  return commandOutput("pdftotext -layout -f " + n + " -l " + n + " '" + pdf + "' - 2>/dev/null");
}

// The non-empty lines of a text, each with its runs of blanks made one blank and no blanks at
// either end: what stays of a page whatever spacing a text extractor guesses.
inline std::vector<std::string> wordLines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line, '\n');) {
    std::istringstream words(line);
    std::string joined;
    for (std::string word; words >> word;) joined += (joined.empty() ? "" : " ") + word;
    if (!joined.empty()) result.push_back(joined);
  }
  return result;
}

}  // namespace pdfpages
