/*
 * Tests how JSON text is parsed under limits and how its fields become typed values.
 * ParseNetworkJson returns either a value or an error text, and the Parse helper unwraps it for
 * tests that expect valid input. Field readers take a holder object and a key, accept a value as a
 * bare literal or as quoted text, and throw FieldError when it does not fit. The ParseText
 * functions convert plain strings and return an empty optional instead of throwing. Error texts
 * must not repeat the input's values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/json/Fields.h"
#include "platform/json/Json.h"
#include "platform/json/ParseText.h"

namespace platform {
namespace {

Json Parse(std::string_view text) {
    ParsedJson parsed = ParseNetworkJson(text);
    // ASSERT macros work only in functions returning void, so a failure is recorded here and the
    // caller goes on with a default Json.
    EXPECT_TRUE(parsed) << parsed.error;
    return parsed.value.value_or(Json());
}

// Reads {"v": <literal>} and gives v's text the way every server field is read.
std::string TextOfLiteral(std::string_view literal) {
    // Wraps the literal in an object first, so it must be valid JSON: text needs its own quotes
    // inside the literal.
    return TextOf(Parse(std::string(R"({"v":)") + std::string(literal) + "}")["v"]);
}

struct TextCase {
    const char* literal;
    const char* text;
};

TEST(TextOf, ReadsEveryKindOfValueAsText) {
    const TextCase cases[] = {
        {R"("Player")", "Player"},  // a string loses its quotes
        {"12", "12"},               // a number prints bare
        {"-3", "-3"},
        {"8.5", "8.5"},
        {"true", "true"},
        {"false", "false"},
        {"null", "null"},
        {R"("")", ""},
        {R"("\"\"\"")", ""},                         // only quotes: nothing left
        {R"("say \"hi\" now")", R"(say "hi" now)"},  // inner quotes stay
        {R"("\"edge\"")", "edge"},                   // end quotes of the text go too
        {R"("caf\u00e9")", "caf\xC3\xA9"},           // escapes are decoded
        {R"("images\/user_avatar\/3.png")", "images/user_avatar/3.png"},
        {R"("a\\b")", R"(a\b)"},
        {R"({"b":1,"a":[1,"x"]})", R"({"b":1,"a":[1,"x"]})"},  // compact, key order kept
        {R"(["x"])", R"(["x"])"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(TextOfLiteral(c.literal), c.text) << c.literal;
}

TEST(ParseNetworkJson, KeepsKeyOrderOfObjects) {
    // The keys are deliberately not in alphabetical order, so an object type that sorts its keys
    // would print "bye" first and fail.
    const Json value = Parse(R"({"gt":1,"extra":2,"bye":3,"run":4})");
    EXPECT_EQ(CompactPrint(value), R"({"gt":1,"extra":2,"bye":3,"run":4})");
}

TEST(ParseNetworkJson, RefusesVeryDeepNestingWithoutBuildingIt) {
    // The brackets balance, so the text is valid JSON and only its depth can be at fault. The word
    // searched for in the error confirms that the depth limit refused it.
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    const ParsedJson parsed = ParseNetworkJson(deep);
    EXPECT_FALSE(parsed);
    EXPECT_NE(parsed.error.find("deeper"), std::string::npos);

    // The same depth built from objects, since braces must count as well as square brackets.
    std::string deepObjects;
    for (int i = 0; i < 10000; ++i) deepObjects += R"({"a":)";
    deepObjects += "1" + std::string(10000, '}');
    EXPECT_FALSE(ParseNetworkJson(deepObjects));
}

TEST(ParseNetworkJson, AcceptsExactlyTheDepthLimit) {
    // nested(3) gives "[[[]]]". The limit is inclusive: 32 levels pass by default and 33 do not,
    // and a caller can set a lower one.
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(ParseNetworkJson(nested(32)));
    EXPECT_FALSE(ParseNetworkJson(nested(33)));
    EXPECT_TRUE(ParseNetworkJson(nested(3), {.maxDepth = 3}));
    EXPECT_FALSE(ParseNetworkJson(nested(4), {.maxDepth = 3}));
}

TEST(ParseNetworkJson, BracketsInsideStringsDoNotCountAsNesting) {
    // The string holds an escaped quote followed by 100 brackets. A depth scan that took the
    // escaped quote for the end of the string would count them and exceed the default limit of 32.
    const std::string text = R"(["\")" + std::string(100, '[') + R"("])";
    const ParsedJson parsed = ParseNetworkJson(text);
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ((*parsed.value)[0].get<std::string>(), "\"" + std::string(100, '['));
}

TEST(ParseNetworkJson, RefusesTextOverTheSizeLimit) {
    const std::string text = R"({"k":"0123456789"})";  // 18 bytes
    // The size limit is inclusive too: 18 bytes pass a limit of 18 and fail one of 17.
    EXPECT_TRUE(ParseNetworkJson(text, {.maxBytes = 18}));
    const ParsedJson parsed = ParseNetworkJson(text, {.maxBytes = 17});
    EXPECT_FALSE(parsed);
    EXPECT_NE(parsed.error.find("limit"), std::string::npos);
    EXPECT_FALSE(ParseNetworkJson(std::string((1u << 20) + 1, ' ')));
}

TEST(ParseNetworkJson, ErrorNeverQuotesTheInput) {
    // The inputs break in different places: a stray word after a value, a bare word, an
    // unterminated string and an invalid first byte. In each the marker sits near the error, where
    // a parser would tend to quote it.
    for (const char* text : {R"({"tok":"s3cr3t" oops})", "s3cr3t", R"({"tok":"s3cr3t)", "\xFF\"s3cr3t"}) {
        const ParsedJson parsed = ParseNetworkJson(text);
        EXPECT_FALSE(parsed) << text;
        EXPECT_EQ(parsed.error.find("s3cr3t"), std::string::npos) << parsed.error;
    }
}

TEST(ParseNetworkJson, RefusesInvalidUtf8InStrings) {
    // C3 opens a two-byte UTF-8 sequence, but the closing quote follows instead of a continuation
    // byte.
    EXPECT_FALSE(ParseNetworkJson("[\"\xC3\"]"));
}

// --- field readers ---

template <typename T>
struct ReadCase {
    const char* literal;
    std::optional<T> expected;  // nullopt: the reader must throw
};

// Runs one reader over a table, placing each literal under the key "v". Bare and quoted forms thus
// take the same path as real fields. Literals must be valid JSON even in rows that expect a throw,
// because Parse reports a failure of its own otherwise.
template <typename T>
void CheckReader(T (*read)(const Json&, std::string_view), const std::vector<ReadCase<T>>& cases) {
    for (const ReadCase<T>& c : cases) {
        const Json holder = Parse(std::string(R"({"v":)") + c.literal + "}");
        if (c.expected) {
            EXPECT_EQ(read(holder, "v"), *c.expected) << c.literal;
        } else {
            EXPECT_THROW(read(holder, "v"), FieldError) << c.literal;
        }
    }
}

TEST(FieldReaders, IntegerAcceptsDecimalIntegerTextOnly) {
    // 2147483647 is the largest 32-bit int, and one more must throw rather than wrap. Fractions,
    // exponents, a leading space and a plus sign are refused even where the value would be whole.
    CheckReader<int>(ReadInt, {{"12", 12},
                               {R"("12")", 12},
                               {"-7", -7},
                               {R"("0")", 0},
                               {"2147483647", 2147483647},
                               {"12.0", std::nullopt},  // a float print of an int field fails
                               {R"("12.0")", std::nullopt},
                               {"2147483648", std::nullopt},
                               {"1e3", std::nullopt},
                               {R"("abc")", std::nullopt},
                               {R"("")", std::nullopt},
                               {R"(" 1")", std::nullopt},
                               {R"("+1")", std::nullopt},
                               {"true", std::nullopt},
                               {"null", std::nullopt},
                               {"[1]", std::nullopt}});
}

TEST(FieldReaders, Int64HoldsLargeCoinCounts) {
    // The smallest 64-bit value is accepted from text. 9223372036854775808 is one above the
    // largest: it fits an unsigned 64-bit number, so a plain cast would turn it negative.
    CheckReader<std::int64_t>(ReadInt64, {{"1234567890123", 1234567890123},
                                          {R"("-9223372036854775808")", INT64_MIN},
                                          {"9223372036854775808", std::nullopt},
                                          {"1.5", std::nullopt}});
}

TEST(FieldReaders, BoolIsTrueOrFalseInAnyCase) {
    // Only the two words count, in any mix of case. The number 1 and a word with a trailing space
    // are refused.
    CheckReader<bool>(ReadBool, {{"true", true},
                                 {"false", false},
                                 {R"("TRUE")", true},
                                 {R"("False")", false},
                                 {R"("tRuE")", true},
                                 {R"("yes")", std::nullopt},
                                 {"1", std::nullopt},
                                 {R"("")", std::nullopt},
                                 {R"("true ")", std::nullopt}});
}

TEST(FieldReaders, FloatIsFiniteAndCultureInvariant) {
    // The decimal separator is a point whatever the locale, so "8,5" throws instead of reading as
    // 8. Whole numbers are accepted, but NaN and infinity are not, even though common conversion
    // functions understand them.
    CheckReader<float>(ReadFloat, {{"8.5", 8.5f},
                                   {R"("8.5")", 8.5f},
                                   {"3", 3.f},
                                   {R"("-0.25")", -0.25f},
                                   {R"("1e3")", 1000.f},
                                   {R"("8,5")", std::nullopt},
                                   {R"("NaN")", std::nullopt},
                                   {R"("inf")", std::nullopt},
                                   {"1e39", std::nullopt},  // beyond float
                                   {R"("")", std::nullopt},
                                   {"true", std::nullopt}});
    // The literal that overflows float above, whose maximum is about 3.4e38, fits easily in a
    // double.
    CheckReader<double>(ReadDouble, {{"1e39", 1e39}, {R"("0.1")", 0.1}, {R"("-infinity")", std::nullopt}});
}

TEST(FieldReaders, ErrorNamesTheKeyButNeverTheValue) {
    struct Case {
        const char* holder;
        const char* key;
    };
    // One case lacks the key and the other holds text that is no integer, so both ways of failing
    // are checked for naming the key.
    for (const Case& c : {Case{R"({"a":1})", "coins"}, Case{R"({"tok":"s3cr3t"})", "tok"}}) {
        try {
            ReadInt(Parse(c.holder), c.key);
            // Without this line a reader that returned normally would skip the catch block and the
            // test would pass.
            ADD_FAILURE() << "no error reading " << c.key << " of " << c.holder;
        } catch (const FieldError& e) {
            EXPECT_EQ(e.key(), c.key);
            EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos);
            EXPECT_EQ(std::string(e.what()).find("s3cr3t"), std::string::npos);
        }
    }
}

TEST(FieldReaders, ContainersAndKinds) {
    const Json holder = Parse(R"({"o":{"x":1},"a":[1,2],"s":"t"})");
    EXPECT_TRUE(Has(holder, "o"));
    EXPECT_FALSE(Has(holder, "missing"));
    // Has looks for object keys only. On an array it answers false, even for text that looks like
    // an index, and does not throw.
    EXPECT_FALSE(Has(holder["a"], "0"));
    // ReadObject's result serves as the holder for the next read, which is how nested fields are
    // reached.
    EXPECT_EQ(ReadInt(ReadObject(holder, "o"), "x"), 1);
    EXPECT_EQ(ReadArray(holder, "a").size(), 2u);
    // ReadText accepts containers as well and gives their compact JSON, unlike ReadObject and
    // ReadArray, which insist on their own kind.
    EXPECT_EQ(ReadText(holder, "o"), R"({"x":1})");
    EXPECT_THROW(ReadObject(holder, "a"), FieldError);
    EXPECT_THROW(ReadArray(holder, "o"), FieldError);
    EXPECT_THROW(ReadText(holder, "missing"), FieldError);
    EXPECT_THROW(ReadText(holder["a"], "s"), FieldError);  // the holder is not an object
}

TEST(ParseText, ParsesValuesAlreadyHeldAsText) {
    EXPECT_EQ(ParseInt("42"), 42);
    // The whole text must be used up: "4 2" does not read as 4, nor "1.7x" below as 1.7.
    EXPECT_EQ(ParseInt("4 2"), std::nullopt);
    EXPECT_EQ(ParseInt64("-1234567890123"), -1234567890123);
    // Exact comparison works because the parser and the compiler both pick the float nearest to
    // 1.7.
    EXPECT_EQ(ParseFloat("1.7"), 1.7f);
    EXPECT_EQ(ParseDouble("1.7"), 1.7);
    EXPECT_EQ(ParseDouble("1.7x"), std::nullopt);
    EXPECT_EQ(ParseBool("FALSE"), false);
    EXPECT_EQ(ParseBool("no"), std::nullopt);
}

}  // namespace
}  // namespace platform
