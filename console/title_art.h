// Block-letter art for the start-up screens, drawn with the full block (219) and the upper and
// lower half blocks (223, 220).
#pragma once

#include <string>
#include <vector>

// A word in letters three text rows high.
std::vector<std::string> blockLetters(const std::string& word);
// A word in letters six text rows high (five rows of blocks and a shadow row).
std::vector<std::string> tallBlockLetters(const std::string& word);
