#include <gtest/gtest.h>

#include "addresser/vcard.h"

namespace {

TEST(VcardReader, ReadsCardsWithFoldedLinesParametersAndGroups) {
  const std::string text =
      "\xEF\xBB\xBF" "BEGIN:VCARD\r\n"
      "VERSION:4.0\r\n"
      "FN:Jane\r\n"
      "  Doe\r\n"                            // folded: the first blank goes, the second stays
      "item1.TEL;TYPE=\"work,voice\";PREF=1:+1 555 0100\r\n"
      "TEL;type=HOME:555 0199\r\n"
      "ADR;TYPE=home:;;1 Elm\\nFlat 2;Rome;;00100;Italy\r\n"
      "NOTE;X-LABEL=\"a:b\":text: with colon\r\n"
      "END:VCARD\r\n"
      "\r\n"
      "begin:vcard\n"
      "TEL;WORK;VOICE:555\n"                 // bare 2.1-style parameters count as types
      "end:vcard";                           // no final line end
  VcardText read = readVcards(text);
  ASSERT_TRUE(read.ok()) << read.error;
  ASSERT_EQ(read.cards.size(), 2u);
  const Vcard& first = read.cards[0];
  EXPECT_EQ(first.line, 1);
  ASSERT_EQ(first.properties.size(), 6u);
  EXPECT_EQ(first.properties[1].name, "FN");
  EXPECT_EQ(first.properties[1].value, "Jane Doe");
  EXPECT_EQ(first.properties[2].name, "TEL");
  EXPECT_EQ(first.properties[2].line, 5);
  EXPECT_EQ(first.properties[2].types, (std::vector<std::string>{"WORK", "VOICE"}));
  EXPECT_TRUE(first.properties[2].preferred);
  EXPECT_FALSE(first.properties[3].preferred);
  EXPECT_EQ(first.properties[3].types, std::vector<std::string>{"HOME"});
  EXPECT_EQ(vcardComponents(first.properties[4].value),
            (std::vector<std::string>{"", "", "1 Elm\nFlat 2", "Rome", "", "00100", "Italy"}));
  EXPECT_EQ(first.properties[5].value, "text: with colon");
  EXPECT_EQ(read.cards[1].line, 11);
  EXPECT_EQ(read.cards[1].properties[0].types, (std::vector<std::string>{"WORK", "VOICE"}));
}

TEST(VcardReader, ReadsVersion21QuotedPrintableCharsetsAndBase64) {
  const std::string text =
      "BEGIN:VCARD\r\n"
      "VERSION:2.1\r\n"
      "NOTE;ENCODING=QUOTED-PRINTABLE:line one=0D=0A=\r\n"  // a soft line break: the next line continues
      "line two =3D 2=\r\n"
      "=C3=A9 a=b\r\n"                                       // "=b" is no byte: it stays
      "LABEL;CHARSET=ISO-8859-1;QUOTED-PRINTABLE:M=F6=DFlitz\r\n"
      "FN;CHARSET=Windows-1252:Gen\xE8ve\r\n"                 // raw 8-bit bytes with a charset
      "ORG;CHARSET=X-UNKNOWN:Acme\r\n"
      "PHOTO;ENCODING=BASE64;TYPE=JPEG:/9j/4AAQ\r\n"
      " SkZJRg==\r\n"
      "\r\n"
      "LOGO;GIF;BASE64:R0lGOD\r\n"                             // 2.1 base64 lines without a blank
      "lhAQAB\r\n"
      "\r\n"
      "TEL;HOME;VOICE;PREF:555\r\n"
      "END:VCARD\r\n";
  VcardText read = readVcards(text);
  ASSERT_TRUE(read.ok()) << read.errorLine << ": " << read.error;
  ASSERT_EQ(read.cards.size(), 1u);
  const std::vector<VcardProperty>& p = read.cards[0].properties;
  ASSERT_EQ(p.size(), 8u);
  EXPECT_EQ(p[1].value, "line one\nline two = 2\xC3\xA9 a=b");
  EXPECT_EQ(p[1].line, 3);
  EXPECT_EQ(p[2].value, "M\xC3\xB6\xC3\x9Flitz");
  EXPECT_TRUE(p[2].types.empty());  // QUOTED-PRINTABLE is the encoding, not a type
  EXPECT_EQ(p[3].value, "Gen\xC3\xA8ve");
  EXPECT_EQ(p[4].value, "Acme");
  EXPECT_EQ(p[4].badCharset, "X-UNKNOWN");
  EXPECT_TRUE(p[5].binary);
  EXPECT_EQ(p[5].value, "");
  EXPECT_TRUE(p[6].binary);
  EXPECT_EQ(p[6].types, std::vector<std::string>{"GIF"});
  EXPECT_EQ(p[7].name, "TEL");
  EXPECT_EQ(p[7].line, 15);
  EXPECT_EQ(p[7].types, (std::vector<std::string>{"HOME", "VOICE", "PREF"}));
  EXPECT_TRUE(p[7].preferred);
}

TEST(VcardReader, ReportsTheFirstMalformedLine) {
  const std::vector<std::tuple<std::string, long, std::string>> cases = {
      {"BEGIN:VCARD\nFN:A\nno colon here\nEND:VCARD\n", 3, "a line without a colon"},
      {"FN:A\n", 1, "text outside BEGIN:VCARD and END:VCARD"},
      {"BEGIN:VCARD\nBEGIN:VCARD\n", 2, "BEGIN:VCARD inside a vCard"},
      {"BEGIN:VCARD\nEND:VCARD\nBEGIN:VCARD\nFN:B\n", 3, "vCard without END:VCARD"},
  };
  for (const auto& [text, line, error] : cases) {
    VcardText read = readVcards(text);
    EXPECT_EQ(read.errorLine, line) << text;
    EXPECT_EQ(read.error, error) << text;
  }
}

TEST(VcardText, EscapesBothWays) {
  EXPECT_EQ(vcardText("a\\, b\\; c\\\\ d\\ne\\N"), "a, b; c\\ d\ne\n");
  EXPECT_EQ(vcardComponents("Acme\\; Co;Sales\\,East;"), (std::vector<std::string>{"Acme; Co", "Sales,East", ""}));
  EXPECT_EQ(vcardEscaped("a, b; c\\ d\ne"), "a\\, b\\; c\\\\ d\\ne");
  std::string tricky = "SMITH, J.; \\ \"Q\"\nLINE 2";
  EXPECT_EQ(vcardComponents(vcardEscaped(tricky) + ";x"), (std::vector<std::string>{tricky, "x"}));
}

TEST(VcardText, LongLinesAreFoldedAfter75BytesAndReadBack) {
  std::string value(60, 'A');
  for (int i = 0; i < 30; ++i) value += "\xC3\x89";  // two-byte characters across the fold
  std::string folded = vcardLine("FN:" + value);
  size_t start = 0;
  for (size_t end; (end = folded.find("\r\n", start)) != std::string::npos; start = end + 2) {
    EXPECT_LE(end - start, 75u);
    // No piece ends inside a character.
    EXPECT_NE(static_cast<unsigned char>(folded[end - 1]) & 0xE0, 0xC0u);
  }
  VcardText read = readVcards("BEGIN:VCARD\r\n" + folded + "END:VCARD\r\n");
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.cards[0].properties[0].value, value);
}

}  // namespace
