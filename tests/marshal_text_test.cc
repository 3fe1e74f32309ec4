// Number and array texts without V8: the format written, the syntax read,
// and the cutting of array texts into elements.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "app/marshal/array_text.h"
#include "app/marshal/number_text.h"

namespace {

// Collects append_double's output in a fresh string so each case compares a whole text. The writer
// test below appends to a string that already holds text.
std::string format(double value) {
  std::string out;
  append_double(out, value);
  return out;
}

// The cases fix a format without exponents. 1e21 comes out as 22 digits, and 5e-324 as "0."
// followed by 323 zeros and a 5. NaN and the infinities are fixed words, and negative zero loses
// its sign.
TEST(NumberTextTest, DoublesArePlainShortestDecimals) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::pair<double, std::string> cases[] = {
      {0.5, "0.5"},
      {2.5, "2.5"},
      {-2.5, "-2.5"},
      {0.1, "0.1"},
      {5, "5"},
      {std::ldexp(1.0, 40), "1099511627776"},
      {1e21, "1" + std::string(21, '0')},
      {1.5e-7, "0.00000015"},
      {123456.789, "123456.789"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {inf, "inf"},
      {-inf, "-inf"},
      {-0.0, "0"},
      {5e-324, "0." + std::string(323, '0') + "5"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(format(value), text) << value;
  // The largest finite double is just under 1.8e308, so its integer part has 309 decimal digits,
  // written out with no point or exponent.
  EXPECT_EQ(format(std::numeric_limits<double>::max()).size(), 309u);
}

TEST(NumberTextTest, EveryFiniteDoubleReadsBackExactly) {
  // Random 64-bit patterns reach subnormals and extreme exponents. Infinities and NaNs are skipped
  // because they have no digit form to read back.
  std::mt19937_64 bits(20260512);
  for (int i = 0; i < 20000; ++i) {
    const uint64_t raw = bits();
    double value;
    std::memcpy(&value, &raw, sizeof value);
    if (!std::isfinite(value)) continue;
    const std::string text = format(value);
    ASSERT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    const std::optional<double> back = parse_double(text);
    ASSERT_TRUE(back) << text;
    // Negative zero formats as "0" and reads back as +0.0, so both zeros are expected as 0.0.
    EXPECT_EQ(*back, value == 0 ? 0.0 : value) << text;
  }
}

// Accepted forms include a leading plus, a bare leading or trailing point, leading zeros and
// either case of exponent marker. Out-of-range exponents give infinity or zero. 9007199254740993
// lies halfway between 2^53 and 2^53+2 and rounds to the even one, 2^53.
TEST(NumberTextTest, DoubleSyntax) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::pair<const char*, double> accepted[] = {
      {"1", 1},
      {"+1", 1},
      {"-1", -1},
      {"1.", 1},
      {".5", 0.5},
      {"-.5", -0.5},
      {"1e5", 1e5},
      {"1E-5", 1e-5},
      {"2.5e+2", 250},
      {"007", 7},
      {"inf", inf},
      {"-inf", -inf},
      {"+inf", inf},
      {"1e400", inf},
      {"-1e400", -inf},
      {"1e-400", 0},
      {"9007199254740993", 9007199254740992.0},
  };
  for (const auto& [text, value] : accepted) {
    const std::optional<double> read = parse_double(text);
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(*read, value) << text;
  }
  EXPECT_TRUE(std::isnan(*parse_double("NaN")));
  // Only the exact words "NaN", "inf", "+inf" and "-inf" are accepted. Blanks, hex, other letter
  // cases, doubled signs and trailing characters all give an empty result.
  for (const char* text : {"", "+", "-", ".", "e5", "1e", "1e+", " 1", "1 ", "Inf", "nan",
                           "infinity", "0x10", "1.2.3", "--1", "+-1", "1,5", "1f"})
    EXPECT_FALSE(parse_double(text)) << '"' << text << '"';
}

TEST(NumberTextTest, IntegerSyntax) {
  const std::pair<const char*, int32_t> accepted[] = {{"0", 0},
                                                      {"-7", -7},
                                                      {"+7", 7},
                                                      {"00012", 12},
                                                      {"2147483647", 2147483647},
                                                      {"-2147483648", INT32_MIN}};
  for (const auto& [text, value] : accepted) EXPECT_EQ(parse_i32(text), value) << text;
  // One past either end of the 32-bit range, "2147483648" and "-2147483649", must be refused
  // rather than wrapped.
  for (const char* text :
       {"", "+", "-", "2147483648", "-2147483649", " 1", "1 ", "1.0", "+-1", "-+1", "1e3", "x"})
    EXPECT_FALSE(parse_i32(text)) << '"' << text << '"';
}

// Each element is written as a single-quoted "kind,value" pair, and the elements are joined by ';'
// inside one pair of double quotes, appended after the text already in out. The expected text
// shows kind 0 for numbers, 2 for Str and 1 for Bool. After begin_element the caller appends the
// value itself, here 'x' and '1', and the next element call or finish closes it.
TEST(ArrayTextTest, WriterProducesTheElementForm) {
  std::string out = "prefix";
  {
    ArrayTextWriter writer(out);
    writer.int_element(1);
    writer.begin_element(ReturnType::Str);
    out += 'x';
    writer.number_element(2.5);
    // int_element takes 64-bit values, and the most negative one is written with all 19 digits.
    writer.int_element(INT64_MIN);
    writer.begin_element(ReturnType::Bool);
    out += '1';
    writer.number_element(-7);
    writer.finish();
  }
  EXPECT_EQ(out, "prefix\"'0,1';'2,x';'0,2.5';'0,-9223372036854775808';'1,1';'0,-7'\"");

  std::string empty;
  // An array with no elements is only the two double quotes.
  ArrayTextWriter(empty).finish();
  EXPECT_EQ(empty, "\"\"");
}

// Runs of number elements go through spare room at the end of the text:
// long runs, nested writers and mixed elements come out as written one by
// one.
TEST(ArrayTextTest, LongNumberRunsMatchElementByElement) {
  std::mt19937_64 random(5);
  std::string fast;
  std::string plain;
  {
    // plain builds the same text by hand with append_int and append_double. This way the writer's
    // buffered path is compared with the element-by-element format.
    ArrayTextWriter outer(fast);
    plain += '"';
    for (int i = 0; i < 3000; ++i) {
      if (i > 0) plain += ';';
      const uint64_t pick = random();
      // About one pick in 50 opens an inner writer on the same string while the outer element is
      // open. Its expected text is '4, then the quoted inner array, then the closing single quote.
      if (pick % 50 == 0) {
        outer.begin_element(ReturnType::Array);
        ArrayTextWriter inner(fast);
        inner.number_element(5e-324);
        inner.finish();
        plain += "'4,\"'0,";
        append_double(plain, 5e-324);
        plain += "'\"'";
        continue;
      }
      // Shifting by 7 and narrowing to int32_t gives signed values of up to ten digits. Dividing
      // by 8 gives exact fractions of at most three decimals, e.g. -5 / 8.0 = -0.625.
      const int64_t integer = static_cast<int32_t>(pick >> 7);
      if (pick % 3 == 0)
        outer.int_element(integer);
      else
        outer.number_element(integer / 8.0);
      plain += "'0,";
      if (pick % 3 == 0)
        append_int(plain, integer);
      else
        append_double(plain, integer / 8.0);
      plain += '\'';
    }
    outer.finish();
    plain += '"';
  }
  EXPECT_EQ(fast, plain);
}

// The first and last characters are dropped unchecked, and the rest is cut at semicolons outside
// double quotes, so a nested array element stays whole. Empty pieces at the start or between
// semicolons are kept, but a trailing semicolon adds none.
TEST(ArrayTextTest, SplitsAtSemicolonsOutsideDoubleQuotes) {
  using Pieces = std::vector<std::string_view>;
  const std::pair<const char*, Pieces> cases[] = {
      {"\"\"", {}},
      {"\"'0,1'\"", {"'0,1'"}},
      {"\"a;b\"", {"a", "b"}},
      {"\";x\"", {"", "x"}},
      {"\"x;\"", {"x"}},
      {"\"a;;b\"", {"a", "", "b"}},
      {"\"'4,\"'0,1';'0,2'\"';'0,3'\"", {"'4,\"'0,1';'0,2'\"'", "'0,3'"}},
      {"xa;bx", {"a", "b"}},  // the outer characters are not compared
  };
  for (const auto& [text, pieces] : cases) {
    ArrayPieces split = split_array_text(text);
    EXPECT_TRUE(split.error.empty()) << text;
    EXPECT_EQ(split.elements, pieces) << text;
  }
  // Texts shorter than two bytes, or whose first or last byte is not ASCII, give "not quoted"
  // instead of pieces.
  for (const char* text : {"", "\"", "\xC3\xA9", "\"x\xC3\xA9", "\xC3\xA9x\""})
    EXPECT_EQ(split_array_text(text).error, "not quoted") << text;
}

TEST(ArrayTextTest, ReadsAnElementsKindAndValue) {
  struct Case {
    const char* element;
    int32_t kind;
    const char* value;
    const char* error;
  };
  // The kind is cut from the value at the first comma, so later commas and quotes stay in the
  // value, and kinds such as -1 and 9 are still read. "'05'" fails for lacking a comma. "''0',5'"
  // fails because its kind text is "'0'".
  const Case cases[] = {
      {"'0,1'", 0, "1", ""},
      {"'2,a,b'", 2, "a,b", ""},
      {"'2,it's'", 2, "it's", ""},
      {"'3,'", 3, "", ""},
      {"'-1,x'", -1, "x", ""},
      {"'9,x'", 9, "x", ""},
      {"x", 0, "", "elem not quoted"},
      {"", 0, "", "elem not quoted"},
      {"'05'", 0, "", "elem has no value"},
      {"''0',5'", 0, "", "cannot parse i32"},
      {"'a,1'", 0, "", "cannot parse i32"},
  };
  for (const Case& c : cases) {
    const ElementText element = read_element(c.element);
    // error() is null on success; it is mapped to the empty text the cases use.
    EXPECT_EQ(std::string_view(element.error() ? element.error() : ""), c.error) << c.element;
    if (element.error()) continue;
    EXPECT_EQ(element.kind, c.kind) << c.element;
    EXPECT_EQ(element.value, c.value) << c.element;
  }
}

// Kind-0 numbers are read while the text is cut, as parse_double reads
// them; other elements keep only their value text.
TEST(ArrayTextTest, NumbersAreReadWhileCutting) {
  const std::string text =
      "\"'0,7';'0,-0';'0,007';'0,123456789012345';'0,-2147483648';'0,1234567890123456';'0,-1.5e3';'"
      "0,.5';"
      "'0,-inf';'0,1e999';'0,+5';'0,-';'0,';'0,--1';'0,12a';'2,12';'0,9'\"";
  std::vector<ElementText> elements;
  ASSERT_EQ(read_array_text(text, elements), nullptr);
  // A false flag does not mean unreadable. "+5" is accepted by parse_double yet left unread here,
  // as are the malformed ones and kind 2. "1e999" is read, as infinity.
  const bool read_as_number[] = {true, true,  true,  true,  true,  true,  true,  true, true,
                                 true, false, false, false, false, false, false, true};
  ASSERT_EQ(elements.size(), std::size(read_as_number));
  for (size_t i = 0; i < elements.size(); ++i) {
    const ElementText& element = elements[i];
    EXPECT_EQ(element.has_number, read_as_number[i]) << element.value;
    if (!element.has_number) continue;
    const std::optional<double> parsed = parse_double(element.value);
    ASSERT_TRUE(parsed) << element.value;
    EXPECT_EQ(element.number, *parsed) << element.value;
    // signbit checks separately that "-0" keeps its sign, which == cannot see.
    EXPECT_EQ(std::signbit(element.number), std::signbit(*parsed)) << element.value;
  }
}

}  // namespace
