/*
 * Checks the kpl core library's text, number, path, file, sound and random helpers against fixed
 * expected values. Each test builds its own inputs and, for file work, its own temporary folder.
 * The parameterized suites feed table rows through GetParam into one shared assertion body, so a
 * new case is just a new row. File tests create real files, symbolic links, FIFOs and injected
 * disk faults, then check both the returned flag and what is left on disk, including that no
 * temporary file remains. The second anonymous namespace crosses every write function with every
 * injected fault.
 */
#include "kpl/core/kplLib.h"

#include "kpl/core/kplDate.h"
#include "support/DiskFaults.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace kpl;

namespace {

// One row of the ChopString table: the width, the input, whether a short result is padded with
// blanks up to the width, and the exact result expected.
struct ChopCase
{
    int maxfield;
    const char* text;
    bool padding;
    const char* expected;
};

class ChopStringTest : public ::testing::TestWithParam<ChopCase>
{
};

// Every row runs through this one assertion, so a failure report shows the row's parameters rather
// than a separate test name.
TEST_P(ChopStringTest, FitsAtWordBreaks)
{
    const auto& c = GetParam();
    EXPECT_EQ(ChopString(c.maxfield, c.text, c.padding), c.expected);
}

// Rows show cuts at a space, a '-' or a '/' that lies within the width ("Texas A&M" at 10, "one"
// at 6 where "one/two" needs 7), and hard cuts at the width for "Averylongword" and "A
// Verylongword". Blanks are padded only when the flag is set, and a width of 0 gives an empty
// string even with padding.
INSTANTIATE_TEST_SUITE_P(
    Table, ChopStringTest,
    ::testing::Values(
        ChopCase{12, "Hello World Foo", false, "Hello World"},
        ChopCase{8, "Hello World Foo", false, "Hello"},
        ChopCase{5, "A Verylongword", false, "A Ver"}, ChopCase{5, "Averylongword", false, "Avery"},
        ChopCase{10, "abc (", false, "abc"}, ChopCase{10, "abc", true, "abc       "},
        ChopCase{3, "abc", false, "abc"}, ChopCase{0, "abc", false, ""}, ChopCase{0, "a", true, ""},
        ChopCase{1, "a b", false, "a"}, ChopCase{10, "Texas A&M-Commerce", false, "Texas A&M"},
        ChopCase{7, "one/two three", false, "one/two"}, ChopCase{6, "one/two three", false, "one"},
        ChopCase{4, "(", false, "("}, ChopCase{5, "", true, "     "},
        // code points, not bytes
        ChopCase{4, "Señor Smith", false, "Seño"}, ChopCase{6, "Señor", true, "Señor "}));

// CenterString puts the odd blank on the left: "ab" in 5 leaves 3 blanks, 2 before and 1 after.
// Text wider than the field is cut from the right, and ChopStringRight cuts "abc" at 2 the same
// way while padding on the left.
TEST(CenterStringTest, PadsBothSidesThenCuts)
{
    EXPECT_EQ(CenterString(6, "ab"), "  ab  ");
    EXPECT_EQ(CenterString(5, "ab"), "  ab ");
    EXPECT_EQ(CenterString(2, "abc"), "ab");
    EXPECT_EQ(ChopStringRight(5, "ab"), "   ab");
    EXPECT_EQ(ChopStringRight(2, "abc"), "ab");
}

// In each width-7 case, the '.', the '-' or the given ':' lands at index 3, whatever the lengths
// on either side, so columns of such values line up on that character.
TEST(CenterOnCharTest, AlignsOnPointOrMinus)
{
    EXPECT_EQ(CenterOnChar(7, "3.5"), "  3.5  ");
    EXPECT_EQ(CenterOnChar(7, "10-2"), " 10-2  "); // c = 4, p = 3
    EXPECT_EQ(CenterOnChar(6, "ab"), "  ab  ");    // neither: centred
    EXPECT_EQ(CenterOnChar(7, ':', "1:30"), "  1:30 ");
    EXPECT_EQ(CenterOnChar(5, "1234.5"), "1234."); // p past the centre: no blanks, cut
}

// A count of exactly 1 is singular, while 0 and negatives take the plural. With the flag set, the
// count is written in front and grouped with commas, as in "1,000 games".
TEST(WordsTest, PluralAndFriends)
{
    EXPECT_EQ(Plural(1), "");
    EXPECT_EQ(Plural(0), "s");
    EXPECT_EQ(Plural(-1), "s");
    EXPECT_EQ(Plural("game", 1000, true), "1,000 games");
    EXPECT_EQ(Plural("team", 1, true), "1 team");
    EXPECT_EQ(Plural("team", 12, false), "teams");
    EXPECT_EQ(WasOrWere(1), "was");
    EXPECT_EQ(WasOrWere(2), "were");
    EXPECT_EQ(HasOrHave(1), "has");
    EXPECT_EQ(HasOrHave(0), "have");
    EXPECT_EQ(BoolToYesNo(true), "Yes");
    EXPECT_EQ(BoolToYesNo(false), "No");
}

TEST(NumbersTest, CommaStrings)
{
    EXPECT_EQ(IntToCommaStr(0), "0");
    EXPECT_EQ(IntToCommaStr(999), "999");
    EXPECT_EQ(IntToCommaStr(1024), "1,024");
    EXPECT_EQ(IntToCommaStr(-1234567), "-1,234,567");
    // This is the lowest 32-bit int, whose magnitude has no 32-bit positive counterpart; it is
    // passed as long long so that all ten digits are grouped intact.
    EXPECT_EQ(IntToCommaStr(-2147483648LL), "-2,147,483,648");
    EXPECT_EQ(FloatToCommaStr(1234.5, 2), "1,234.50");
    // 0.125 is exact in binary, so this pins a true tie at 2 decimals: it rounds up to 0.13 rather
    // than to the even 0.12.
    EXPECT_EQ(FloatToCommaStr(0.125, 2), "0.13");
    EXPECT_EQ(FloatToCommaStr(-1234567.0, 0), "-1,234,567");
}

// GroupThousands works on digit text of any length, and 20 digits exceed any 64-bit integer.
// Groups are counted from the right, so the leading group may hold 1 or 2 digits.
TEST(NumbersTest, GroupThousandsFromTheRight)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"7", "7"},
        {"123", "123"},
        {"1234", "1,234"},
        {"123456", "123,456"},
        {"12345678901234567890", "12,345,678,901,234,567,890"},
    };
    for (const auto& [digits, grouped] : cases)
        EXPECT_EQ(GroupThousands(digits), grouped) << digits;
}

// Only &, <, > and the double quote are replaced, and single quotes stay. An existing entity's '&'
// is escaped again, so "&amp;" becomes "&amp;amp;".
TEST(TextTest, TextToHTMLEscapesMarkup)
{
    EXPECT_EQ(TextToHTML(""), "");
    EXPECT_EQ(TextToHTML("plain 'text'"), "plain 'text'");
    EXPECT_EQ(TextToHTML("A&M <b>\"x\"</b>"), "A&amp;M &lt;b&gt;&quot;x&quot;&lt;/b&gt;");
    EXPECT_EQ(TextToHTML("&amp;"), "&amp;amp;");
}

// The title goes through the same escaping, while the body is inserted as given. The second call
// shows that a body already ending in a newline gets no second one.
TEST(TextTest, HtmlDocumentDeclaresUtf8AndTitlesItself)
{
    const std::string head = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                             "<title>Texas A&amp;M</title>\n</head>\n<body>\n";
    EXPECT_EQ(HtmlDocument("Texas A&M", "<p>San Jos\u00e9 State</p>"),
              head + "<p>San Jos\u00e9 State</p>\n</body>\n</html>\n");
    EXPECT_EQ(HtmlDocument("Texas A&M", "<p>x</p>\n"), head + "<p>x</p>\n</body>\n</html>\n");
}

// 250 ms is 250/86,400,000 of a day. The two converted times must differ by exactly 250 ms, so the
// fraction of a day is kept below whole seconds.
TEST(FileTimeTest, DayNumberKeepsMilliseconds)
{
    const double dt = EncodeDateTime(2012, 9, 1, 10, 0, 0) + 250.0 / 86400000.0;
    const auto ft = FileTimeOfDayNumber(dt);
    const auto whole = FileTimeOfDayNumber(EncodeDateTime(2012, 9, 1, 10, 0, 0));
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(ft - whole).count(), 250);
}

// Text at or under the limit comes back whole, counted in code points. Longer text keeps max-1
// code points around one ellipsis, with the extra one in front when they split unevenly: "abcdefg"
// at 6 keeps "abc" and "fg".
TEST(TextTest, ElideMiddleKeepsBothEnds)
{
    const struct
    {
        std::string text;
        std::size_t max;
        std::string expected;
    } cases[] = {
        {"", 5, ""},
        {"abcde", 5, "abcde"},
        {"abcdef", 5, "ab\u2026ef"},
        {"abcdefg", 6, "abc\u2026fg"},
        {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", 5,
         "\u00e9\u00e9\u2026\u00e9\u00e9"},              // code points
        {"\u00e9\u00e9\u00e9", 3, "\u00e9\u00e9\u00e9"}, // 6 bytes, 3 characters
        {"abc", 1, "\u2026"},
        {"abc", 2, "a\u2026"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ElideMiddle(c.text, c.max), c.expected) << c.text << " " << c.max;
    // Without a limit argument, MaxShownTextChars applies, so even a 5,000,000-byte input comes
    // back at exactly 260 code points.
    const std::string huge(5'000'000, 'x');
    const std::string shown = ElideMiddle(huge);
    EXPECT_EQ(CodePointCount(shown), MaxShownTextChars);
    EXPECT_EQ(MaxShownTextChars, 260u);
}

TEST(TextTest, SpacesAndPunctuation)
{
    EXPECT_EQ(NoDoubleSpaces("  a   b "), "a b");
    EXPECT_EQ(NoDoubleSpaces(" a b "), " a b ");
    // DePunct drops '.', '[' and ']' but keeps the apostrophe; the next case shows that ',' and
    // '-' become spaces instead.
    EXPECT_EQ(DePunct("St. John's [MN]"), "St John's MN");
    EXPECT_EQ(DePunct("a,b-c"), "a b c");
    EXPECT_EQ(DeSpace(" a b c "), "abc");
    EXPECT_TRUE(IsEmptyStr(" \t "));
    EXPECT_FALSE(IsEmptyStr(" x "));
    EXPECT_TRUE(NotEmptyStr("x"));
    // Positions are 1-based, with 0 meaning not found, and matching is case-sensitive, so
    // lowercase 'c' is absent from Alphabet.
    EXPECT_EQ(TDPosCh('C', Alphabet), 3);
    EXPECT_EQ(TDPosCh('c', Alphabet), 0);
    EXPECT_EQ(TDPosCh('Z', Alphabet), 26);
    EXPECT_EQ(MidPoint(3, 8), 5);
    EXPECT_EQ(MidPoint(8, 3), 6); // truncates towards 0
    // Results match a + (b - a) / 2: 8 + (-5) / 2 = 8 - 2 = 6, and 2147483600 + 46 / 2 =
    // 2147483623. The plain sum of these two arguments would pass the 32-bit int limit.
    EXPECT_EQ(MidPoint(2147483600, 2147483646), 2147483623);
}

// Folding touches ASCII letters only, so é and É stay distinct and are left unchanged by UpperCase
// and LowerCase.
TEST(TextTest, AsciiCaseFolding)
{
    EXPECT_EQ(CompareText("abc", "ABC"), 0);
    EXPECT_LT(CompareText("abc", "abd"), 0);
    EXPECT_GT(CompareText("b", "A"), 0);
    // When one string is a prefix of the other, the shorter one sorts first.
    EXPECT_LT(CompareText("ab", "abc"), 0);
    EXPECT_TRUE(SameText("Texas", "TEXAS"));
    EXPECT_FALSE(SameText("é", "É")); // ASCII only
    EXPECT_EQ(UpperCase("aé z"), "Aé Z");
    EXPECT_EQ(LowerCase("AÉ Z"), "aÉ z");
    EXPECT_EQ(Trim(" \t x y \r\n"), "x y");
    EXPECT_EQ(TrimLeft("  x "), "x ");
    EXPECT_EQ(TrimRight("  x "), "  x");
    // Names as one line: C0 controls, DEL and C1 controls go, other text stays.
    EXPECT_EQ(StripControlChars("A\r\nB\n\n\nC\tD\x7f\x01"), "A B C D");
    // A line break parts words as a space does; it adds none beside a space or at the ends.
    EXPECT_EQ(StripControlChars("Air\nForce"), "Air Force");
    EXPECT_EQ(StripControlChars("\nAir \nForce\r\n"), "Air Force");
    EXPECT_EQ(StripControlChars("Air\xC2\x85"
                                "Force\x01!"),
              "Air Force!");
    EXPECT_EQ(StripControlChars("Caf\xC3\xA9 \xC2\x85X\xC2\xA0Y"), "Caf\xC3\xA9 X\xC2\xA0Y");
    EXPECT_EQ(StripControlChars(""), "");
    EXPECT_EQ(StringReplaceAll("a-b-c", "-", "+"), "a+b+c");
    // The trailing true makes the match case-insensitive, so both 'X' and 'x' are replaced.
    EXPECT_EQ(StringReplaceAll("aXbx", "x", "_", true), "a_b_");
}

// Only -1 means "none" and sorts after every other value; -2 compares as an ordinary number.
TEST(CompareHelpersTest, NegOneSortsLast)
{
    EXPECT_EQ(IntegerCompareWithNeg1(-1, 5), 1);
    EXPECT_EQ(IntegerCompareWithNeg1(5, -1), -1);
    EXPECT_EQ(IntegerCompareWithNeg1(-1, -1), 0);
    EXPECT_EQ(IntegerCompareWithNeg1(-2, 3), -1);
    EXPECT_EQ(IntegerCompareWithNeg1(2147483647, -1), 0);
    // false sorts before true.
    EXPECT_EQ(BooleanCompare(false, true), -1);
    EXPECT_EQ(BooleanCompare(true, false), 1);
    EXPECT_EQ(BooleanCompare(true, true), 0);
}

TEST(Utf8Test, ValidationAndConversion)
{
    EXPECT_TRUE(IsValidUtf8("plain"));
    EXPECT_TRUE(IsValidUtf8("Señor €"));
    // A lone 0xF1 byte is CP1252 text, not valid UTF-8; the next lines convert that same byte.
    EXPECT_FALSE(IsValidUtf8("Se\xF1or"));
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF")); // overlong
    // Bytes above 0x7F are mapped by CP1252, so 0x80 becomes the euro sign, a three-byte UTF-8
    // sequence.
    EXPECT_EQ(Cp1252ToUtf8("Se\xF1or \x80"), "Señor €");
    EXPECT_EQ(CodePointCount("Señor"), 5u);
    EXPECT_EQ(CodePointCount("Se\xF1or"), 5u); // an invalid byte counts one
}

// A path, its file name without the last extension, and the name SafeFileName gives it.
struct NameCase
{
    const char* input;
    const char* noExt;
    const char* safe;
};

class FileNameTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(FileNameTest, NameParts)
{
    const auto& c = GetParam();
    EXPECT_EQ(ExtractFileNameNoExt(c.input), c.noExt);
    EXPECT_EQ(SafeFileName(c.input), c.safe);
}

// Both '/' and '\' split folders, and only the last extension goes ("Week 5.2"). SafeFileName
// keeps just the file part, removes the tab, and turns "..", "a/.." and a path ending in a
// separator into an empty name.
INSTANTIATE_TEST_SUITE_P(
    Table, FileNameTest,
    ::testing::Values(NameCase{"C:\\Data\\2012.fbd", "2012", "2012.fbd"},
                      NameCase{"readme", "readme", "readme"},
                      NameCase{"Data/Week 5.2.rcc", "Week 5.2", "Week 5.2.rcc"},
                      NameCase{"../../etc/passwd", "passwd", "passwd"}, NameCase{"..", ".", ""},
                      NameCase{"a/..", ".", ""}, NameCase{"dir/", "", ""},
                      NameCase{"..\\x.gif", "x", "x.gif"}, NameCase{"a\tb.gif", "a\tb", "ab.gif"},
                      NameCase{"", "", ""}));

TEST(FileNameTest, OtherParts)
{
    // ExtractFileName accepts either separator, even both mixed in one path.
    EXPECT_EQ(ExtractFileName("a/b\\c.d"), "c.d");
    EXPECT_EQ(ExtractFilePath("a/b/c.d"), "a/b/");
    // A dot inside a folder part is not an extension, and ChangeFileExt below applies the same
    // rule.
    EXPECT_EQ(ExtractFileExt("a.b/c"), "");
    EXPECT_EQ(ExtractFileExt("x.tar.gz"), ".gz");
    EXPECT_EQ(ChangeFileExt("/p/zlv", ".ini"), "/p/zlv.ini");
    EXPECT_EQ(ChangeFileExt("/p.q/zlv.exe", ".ini"), "/p.q/zlv.ini");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
    // Every trailing delimiter is removed, not only the last one.
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/a//"), "/a");
    EXPECT_EQ(NormalizePath("Data\\Backup\\"), "Data/Backup/");
}

// Matching ignores case. '?' stands for exactly one character, so "12" fails a four-'?' mask, and
// "*.*" also matches a name with no dot.
TEST(MaskTest, CaseInsensitiveWildcards)
{
    EXPECT_TRUE(MatchesMask("2012.FBD", "*.fbd"));
    EXPECT_TRUE(MatchesMask("2012.fbd", "????.fbd"));
    EXPECT_FALSE(MatchesMask("12.fbd", "????.fbd"));
    EXPECT_FALSE(MatchesMask("2012.fbdx", "*.fbd"));
    EXPECT_TRUE(MatchesMask("anything", "*.*"));
    EXPECT_TRUE(MatchesMask("NFL_2012.fbd", "NFL_????.fbd"));
    EXPECT_FALSE(MatchesMask("a*b", "a?")); // a '*' in a name is just a character
    EXPECT_TRUE(MatchesMask("a*b", "a?b"));
}

TEST(FileListTest, SortedCaseInsensitiveAndFiltered)
{
    zlv::test::TempDir dir;
    for (const char* n : {"b.rcc", "A.RCC", "c.txt", "a*.rcc", "C.rcc"})
        zlv::test::writeFile(dir.path() / n, "x");
    // Although its name fits the pattern, the folder d.rcc must not appear in any list below.
    std::filesystem::create_directory(dir.path() / "d.rcc"); // folders are not listed
    const std::string pattern = dir.str() + "/*.rcc";
    // Sorting ignores case. "a*.rcc" comes before "A.RCC" because '*' (0x2A) sorts below '.'
    // (0x2E) once case is folded.
    EXPECT_EQ(GetFileNameList(pattern, gfNameOnly),
              (std::vector<std::string>{"a*.rcc", "A.RCC", "b.rcc", "C.rcc"}));
    EXPECT_EQ(GetFileNameList(pattern, gfNameOnlyNoExt),
              (std::vector<std::string>{"a*", "A", "b", "C"}));
    auto withPath = GetFileNameList(pattern, gfWithPath);
    ASSERT_EQ(withPath.size(), 4u);
    // After sorting, index 2 is b.rcc, and gfWithPath joins the pattern's folder and the name with
    // '/'.
    EXPECT_EQ(withPath[2], dir.str() + "/b.rcc");
    // A name holding '*' is matched literally, never as a wildcard.
    EXPECT_EQ(GetFileNameList(dir.str() + "/a*.rcc", gfNameOnly),
              (std::vector<std::string>{"a*.rcc", "A.RCC"}));
}

TEST(FileListTest, MissingFolderGivesEmptyList)
{
    std::vector<std::string> list{"stale"};
    // The overload that fills a given list replaces its contents, so a missing folder leaves it
    // empty rather than still holding "stale".
    GetFileNameList("/nonexistent-zlv-folder/RankConf/*.rcc", list, gfNameOnly);
    EXPECT_TRUE(list.empty());
}

TEST(FileListTest, BackslashPattern)
{
    zlv::test::TempDir dir;
    zlv::test::writeFile(dir.path() / "RankConf" / "w.rcc", "x");
    // Backslashes in the pattern are read as folder separators on this platform.
    EXPECT_EQ(GetFileNameList(dir.str() + "\\RankConf\\*.rcc", gfNameOnly),
              (std::vector<std::string>{"w.rcc"}));
}

TEST(DirectoryCheckTest, CreatesParents)
{
    zlv::test::TempDir dir;
    // A trailing slash marks the whole path as a folder, and every missing parent is made.
    EXPECT_TRUE(DirectoryCheck(dir.str() + "/a/b/c/"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "a/b/c"));
    EXPECT_TRUE(DirectoryCheck(dir.str() + "/x/file.txt")); // folder part only
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "x"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x/file.txt"));
    // With no folder part there is nothing to make, and the call reports false.
    EXPECT_FALSE(DirectoryCheck("nofolderpart"));
    zlv::test::writeFile(dir.path() / "plain", "x");
    // A regular file where a folder must go makes the call fail.
    EXPECT_FALSE(DirectoryCheck(dir.str() + "/plain/sub/")); // a file is in the way
}

TEST(FileCopyTest, CopiesAndStamps)
{
    zlv::test::TempDir dir;
    const auto src = dir.path() / "src.fbd";
    zlv::test::writeFile(src, std::string("abc\0def", 7));
    const auto dst = dir.path() / "Backup" / "dst.bak";
    // The Backup folder does not exist yet, so the copy makes it. The embedded NUL checks that
    // bytes are copied as they are, not as C text.
    EXPECT_TRUE(kplFileCopy(src.string(), dst.string(), false, -1));
    EXPECT_EQ(zlv::test::readFile(dst), std::string("abc\0def", 7));

    // Explicit stamp: 1 Sept 2012 10:00 local time.
    const double stamp = EncodeDateTime(2012, 9, 1, 10, 0, 0);
    // With the flag true, the target gets the given local date-time as its modification time.
    EXPECT_TRUE(kplFileCopy(src.string(), dst.string(), true, stamp));
    struct stat st
    {
    };
    ASSERT_EQ(::stat(dst.c_str(), &st), 0);
    std::tm tm{};
    localtime_r(&st.st_mtime, &tm);
    // tm_year counts from 1900 and tm_mon from 0, so 112 and 8 mean 2012 and September.
    EXPECT_EQ(tm.tm_year, 112);
    EXPECT_EQ(tm.tm_mon, 8);
    EXPECT_EQ(tm.tm_mday, 1);
    EXPECT_EQ(tm.tm_hour, 10);

    // -1: the source's own date.
    std::filesystem::last_write_time(src, std::filesystem::last_write_time(src) -
                                              std::chrono::hours(48));
    // The source was first set back 48 hours, so matching its date proves that -1 copies the
    // source's time rather than leaving the time of copying.
    EXPECT_TRUE(kplFileCopy(src.string(), dst.string(), true, -1));
    EXPECT_EQ(std::filesystem::last_write_time(dst), std::filesystem::last_write_time(src));
}

TEST(FileCopyTest, FailuresLeaveTargetAlone)
{
    zlv::test::TempDir dir;
    const auto dst = dir.path() / "dst";
    zlv::test::writeFile(dst, "old");
    EXPECT_FALSE(kplFileCopy((dir.path() / "missing").string(), dst.string(), false, -1));
    EXPECT_EQ(zlv::test::readFile(dst), "old");
    // A folder as source.
    EXPECT_FALSE(kplFileCopy(dir.str(), dst.string(), false, -1));
    EXPECT_EQ(zlv::test::readFile(dst), "old");
    // No temporary file left behind.
    int count = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++count;
    }
    // Only the untouched dst remains in the folder: no partial target and no temporary file.
    EXPECT_EQ(count, 1);
}

TEST(FileCopyTest, NoReplaceNeverTouchesATakenName)
{
    zlv::test::TempDir dir;
    const auto src = dir.path() / "src";
    const auto dst = dir.path() / "dst";
    zlv::test::writeFile(src, "new");
    bool taken = true;
    // taken is written on every call, so the true set beforehand must come back false when the
    // name is free.
    EXPECT_TRUE(kplFileCopyNoReplace(src.string(), dst.string(), taken));
    EXPECT_FALSE(taken);
    EXPECT_EQ(zlv::test::readFile(dst), "new");
    zlv::test::writeFile(src, "newer");
    EXPECT_FALSE(kplFileCopyNoReplace(src.string(), dst.string(), taken));
    EXPECT_TRUE(taken);
    EXPECT_EQ(zlv::test::readFile(dst), "new");
    // A missing source also fails, but taken stays false, so taken separates a name in use from
    // other failures.
    EXPECT_FALSE(kplFileCopyNoReplace((dir.path() / "none").string(), dst.string(), taken));
    EXPECT_FALSE(taken);
    // No temporary file left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              2);
}

TEST(AtomicWriteTest, ReplacesWholeFile)
{
    zlv::test::TempDir dir;
    const auto f = dir.path() / "sub" / "f.txt";
    // The missing folder "sub" is made on the first write.
    EXPECT_TRUE(WriteFileAtomic(f.string(), "one"));
    EXPECT_TRUE(WriteFileAtomic(f.string(), "two"));
    std::string data;
    EXPECT_TRUE(ReadWholeFile(f.string(), data));
    EXPECT_EQ(data, "two");
    // A failed read leaves the output string as it was.
    EXPECT_FALSE(ReadWholeFile((dir.path() / "none").string(), data));
    EXPECT_EQ(data, "two");
}

// Every replacing write through a symbolic link (one, a chain, a relative one, one whose file
// is not there yet) writes the file the link names; the links stay.
TEST(AtomicWriteTest, ThroughALinkTheLinksFileIsWritten)
{
    namespace fs = std::filesystem;
    zlv::test::TempDir dir;
    fs::create_directories(dir.path() / "real");
    const fs::path file = dir.path() / "real" / "f.txt";
    zlv::test::writeFile(file, "old");
    const fs::path source = dir.path() / "source.txt";
    zlv::test::writeFile(source, "copied");
    fs::create_symlink(file, dir.path() / "abs");
    fs::create_symlink("real/f.txt", dir.path() / "rel");
    fs::create_symlink("rel", dir.path() / "chain");
    fs::create_symlink("real/later.txt", dir.path() / "dangling");
    // Each link form is tried with both replacing writes; after each, the link must still be a
    // link, and the real file must hold the new text.
    for (const char* name : {"abs", "rel", "chain"}) {
        const fs::path link = dir.path() / name;
        EXPECT_TRUE(WriteFileAtomic(link.string(), std::string("via ") + name)) << name;
        EXPECT_TRUE(fs::is_symlink(link)) << name;
        EXPECT_EQ(zlv::test::readFile(file), std::string("via ") + name);
        EXPECT_TRUE(kplFileCopy(source.string(), link.string(), false, -1)) << name;
        EXPECT_TRUE(fs::is_symlink(link)) << name;
        EXPECT_EQ(zlv::test::readFile(file), "copied");
    }
    // For a link to a file not yet there, the write creates that file where the link points.
    EXPECT_TRUE(WriteFileAtomic((dir.path() / "dangling").string(), "new"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "dangling"));
    EXPECT_EQ(zlv::test::readFile(dir.path() / "real" / "later.txt"), "new");
    // A kept copy of a link's file is a copy of the file.
    bool taken = false;
    const fs::path kept = dir.path() / "kept.txt";
    // Copying from a link gives a regular file holding the linked file's contents.
    EXPECT_TRUE(kplKeepCopyNoReplace((dir.path() / "rel").string(), kept.string(), taken));
    EXPECT_FALSE(fs::is_symlink(kept));
    EXPECT_EQ(zlv::test::readFile(kept), "copied");
    // real holds just f.txt and later.txt.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "real"), fs::directory_iterator()),
              2); // no temporary file left
}

// A file kind to create, whether reading it should succeed, and a fragment the error text must
// contain.
struct TCheckedOpenCase
{
    zlv::test::TFileKind Kind;
    bool Ok;
    const char* Why; // a part of the error text
};

class CheckedOpenTest : public ::testing::TestWithParam<TCheckedOpenCase>
{
};

TEST_P(CheckedOpenTest, ReadsOnlyRegularFilesWithinTheLimitAndNeverBlocks)
{
    const auto& c = GetParam();
    zlv::test::TempDir dir;
    // makeFileOfKind returns the path to open, which for link kinds may differ from the path it
    // was given.
    const std::string name = zlv::test::makeFileOfKind(dir.path() / "file", c.Kind, 1024);
    std::string data = "before", error;
    EXPECT_EQ(ReadFileChecked(name, 1024, data, &error), c.Ok);
    std::string probeError;
    // CheckFileReadable only probes the file, so the ReadError kind passes it and fails only when
    // actually read.
    EXPECT_EQ(CheckFileReadable(name, 1024, &probeError),
              c.Ok || c.Kind == zlv::test::TFileKind::ReadError);
    if (c.Ok) {
        EXPECT_TRUE(error.empty());
        // A file of exactly 1024 bytes is accepted, so the limit is inclusive; the test expects
        // every other accepted kind to hold 4 bytes.
        EXPECT_EQ(data.size(), c.Kind == zlv::test::TFileKind::AtLimit ? 1024u : 4u);
    } else {
        EXPECT_EQ(data, "before"); // nothing changed on failure
        EXPECT_NE(error.find(c.Why), std::string::npos) << error;
        EXPECT_NE(error.find(name), std::string::npos) << error; // the file is named
    }
}

// A link to a regular file is accepted, while a FIFO or a link to /dev/zero is refused by type
// before any read, which could block or never end.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CheckedOpenTest,
    ::testing::Values(
        TCheckedOpenCase{zlv::test::TFileKind::Regular, true, ""},
        TCheckedOpenCase{zlv::test::TFileKind::AtLimit, true, ""},
        TCheckedOpenCase{zlv::test::TFileKind::OverLimit, false, "is larger than 1 KB"},
        TCheckedOpenCase{zlv::test::TFileKind::Folder, false, "is not a regular file"},
        TCheckedOpenCase{zlv::test::TFileKind::Fifo, false, "is not a regular file"},
        TCheckedOpenCase{zlv::test::TFileKind::LinkToDevZero, false, "is not a regular file"},
        TCheckedOpenCase{zlv::test::TFileKind::LinkToRegular, true, ""},
        TCheckedOpenCase{zlv::test::TFileKind::ReadError, false, "Cannot read"},
        TCheckedOpenCase{zlv::test::TFileKind::Missing, false, "No such file"}));

TEST(CheckedOpenTest, SizeLimitTexts)
{
    // MB and KB are used for exact multiples of 1024; 1500 is not one, so it is given in bytes.
    EXPECT_EQ(ByteSizeText(1024 * 1024), "1 MB");
    EXPECT_EQ(ByteSizeText(64 * 1024), "64 KB");
    EXPECT_EQ(ByteSizeText(1500), "1500 bytes");
}

TEST(SoundTest, OnlyRegularSoundFilesReachThePlayer)
{
    zlv::test::TScopedRecordingHooks hooks;
    const auto sounds = hooks.folder() / "Sounds";
    std::filesystem::create_directories(sounds);
    ::mkfifo((sounds / "Ding.wav").c_str(), 0600);
    std::filesystem::create_symlink("/dev/zero", sounds / "TabChange.wav");
    zlv::test::writeFile(sounds / "Huge.wav", "RIFF");
    // resize_file makes a sparse file one byte over MaxSoundFileBytes without writing that many
    // bytes.
    std::filesystem::resize_file(sounds / "Huge.wav", MaxSoundFileBytes + 1); // sparse
    for (const char* name : {"Ding.wav", "TabChange.wav", "Huge.wav"})
        EXPECT_FALSE(kplPlayWavFile((sounds / name).string())) << name;
    // None of the three files reached the recording hook.
    EXPECT_TRUE(hooks->Sounds.empty());
}

TEST(SoundTest, PlaysExistingFilesThroughHook)
{
    zlv::test::TScopedRecordingHooks hooks;
    const auto wav = hooks.folder() / "Sounds" / "Ding.wav";
    // A file that does not exist yet gives false without calling the hook.
    EXPECT_FALSE(kplPlayWavFile(wav.string()));
    EXPECT_TRUE(hooks->Sounds.empty());
    zlv::test::writeFile(wav, "RIFF");
    EXPECT_TRUE(kplPlayWavFile(wav.string()));
    ASSERT_EQ(hooks->Sounds.size(), 1u);
    // The hook receives the path exactly as it was passed.
    EXPECT_EQ(hooks->Sounds[0], wav.string());
}

TEST(RandomTest, SeededSequenceRepeatsAndStaysInRange)
{
    // Reseeding with the same value must replay the same 100 draws.
    RandSeed(42);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i)
        first.push_back(Random(10));
    RandSeed(42);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(Random(10), first[i]);
    for (int v : first) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 10);
    }
    // A bound of 0 or below gives 0 instead of a value in an empty range.
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-5), 0);
    for (int i = 0; i < 1000; ++i) {
        const double f = RandomFloat();
        EXPECT_GE(f, 0.0);
        EXPECT_LT(f, 1.0);
    }
}

TEST(GlobalsTest, NoEndDateAndAlphabet)
{
    // dtNoEnd is the date value of 1 January 4000.
    EXPECT_EQ(dtNoEnd, EncodeDate(4000, 1, 1));
    EXPECT_EQ(Alphabet.size(), 26u);
}

} // namespace

namespace {

using zlv::test::TDiskFault;

// Each way the file layer writes, onto `target` in a folder that already holds its old version.
enum class TWriteKind
{
    // The order of these values must match the kinds array in FailedWriteName, which is indexed by
    // the enum value.
    Atomic,
    Copy,
    CopyNoReplace,
    KeepCopy,
};

// One write function paired with one injected disk fault.
struct FailedWriteCase
{
    TWriteKind kind;
    TDiskFault fault;
};

// gtest uses this string as each case's name suffix, so it must be unique and made of letters and
// digits only; kind plus fault name gives that.
std::string FailedWriteName(const ::testing::TestParamInfo<FailedWriteCase>& info)
{
    static const char* kinds[] = {"Atomic", "Copy", "CopyNoReplace", "KeepCopy"};
    return std::string(kinds[static_cast<int>(info.param.kind)]) +
           zlv::test::DiskFaultName(info.param.fault);
}

class FailedWriteTest : public ::testing::TestWithParam<FailedWriteCase>
{
};

TEST_P(FailedWriteTest, NamesTheReasonChangesNothingAndLeavesNothing)
{
    const auto& c = GetParam();
    zlv::test::TempDir dir;
    const auto src = dir.path() / "src.dat";
    zlv::test::writeFile(src, "new data");
    // Copies that never replace need a free name; the others replace an old file in a folder
    // still to be made.
    const bool replaces = c.kind == TWriteKind::Atomic || c.kind == TWriteKind::Copy;
    // Replacing writes aim at the old target.dat, while no-replace copies aim at free.dat so that
    // they are not refused for a taken name.
    const auto target = dir.path() / (replaces ? "sub/target.dat" : "sub/free.dat");
    // The file is written so that sub exists. For every fault except ReadOnlyFile, the whole sub
    // folder is then removed, so the write must also make that folder.
    zlv::test::writeFile(dir.path() / "sub" / "target.dat", "old data");
    if (c.fault != TDiskFault::ReadOnlyFile)
        std::filesystem::remove_all(dir.path() / "sub");
    // Taken before the fault is set up, this is compared at the end to prove that nothing was
    // created, changed or left behind.
    const auto before = zlv::test::folderSnapshot(dir.path());

    zlv::test::TScopedDiskFault fault(c.fault, dir.path() / "sub");
    TWriteError error;
    bool taken = false;
    bool ok = true;
    switch (c.kind) {
    case TWriteKind::Atomic:
        ok = WriteFileAtomic(target.string(), "new data", true, &error);
        break;
    case TWriteKind::Copy:
        ok = kplFileCopy(src.string(), target.string(), false, -1, &error);
        break;
    case TWriteKind::CopyNoReplace:
        ok = kplFileCopyNoReplace(src.string(), target.string(), taken, &error);
        break;
    case TWriteKind::KeepCopy:
        ok = kplKeepCopyNoReplace(src.string(), target.string(), taken, &error);
        break;
    }
    if (c.fault == TDiskFault::ReadOnlyFile && !replaces) {
        // A new name is no read-only file: the copy is made.
        EXPECT_TRUE(ok) << error.Text();
        return;
    }
    EXPECT_FALSE(ok);
    // taken stays false because the failure comes from the fault, not from a name in use.
    EXPECT_FALSE(taken);
    EXPECT_EQ(error.Code, fault.Code());
    EXPECT_EQ(error.Reason, fault.Reason());
    // The readable text carries the fault's reason after ": ", not just the code.
    EXPECT_NE(error.Text().find(": " + fault.Reason()), std::string::npos) << error.Text();
    EXPECT_EQ(zlv::test::folderSnapshot(dir.path()), before);
}

std::vector<FailedWriteCase> AllFailedWrites()
{
    // Four kinds by three faults give 12 cases.
    std::vector<FailedWriteCase> cases;
    for (TWriteKind kind :
         {TWriteKind::Atomic, TWriteKind::Copy, TWriteKind::CopyNoReplace, TWriteKind::KeepCopy})
        for (TDiskFault fault :
             {TDiskFault::NoSpace, TDiskFault::ReadOnlyFileSystem, TDiskFault::ReadOnlyFile})
            cases.push_back({kind, fault});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, FailedWriteTest, ::testing::ValuesIn(AllFailedWrites()),
                         FailedWriteName);

TEST(FileWriteTest, AReplacedFileKeepsItsPermissionBits)
{
    zlv::test::TempDir dir;
    const auto target = dir.path() / "private.dat";
    zlv::test::writeFile(target, "old");
    std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_write);
    ASSERT_TRUE(WriteFileAtomic(target.string(), "new"));
    // Replacing a 0600 file keeps 0600 rather than giving the new contents default permissions.
    EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const auto copy = dir.path() / "copy.dat";
    zlv::test::writeFile(copy, "older");
    std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
    ASSERT_TRUE(kplFileCopy(target.string(), copy.string(), false, -1));
    EXPECT_EQ(zlv::test::readFile(copy), "new");
    // A copy onto an existing file keeps the target's 0700, not the source's 0600.
    EXPECT_EQ(std::filesystem::status(copy).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

TEST(FileWriteTest, AFileTheUserMadeReadOnlyIsNotReplaced)
{
    // Root ignores permission bits, so the refusal this test expects cannot be observed.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    zlv::test::TempDir dir;
    const auto target = dir.path() / "kept.dat";
    zlv::test::writeFile(target, "old");
    std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    TWriteError error;
    EXPECT_FALSE(WriteFileAtomic(target.string(), "new", true, &error));
    // The write fails with EACCES and leaves both the contents and the mode bits as they were.
    EXPECT_EQ(error.Code, EACCES);
    EXPECT_EQ(zlv::test::readFile(target), "old");
    EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                  std::filesystem::perms::others_read);
}

TEST(FileWriteTest, KeepCopyIsASecondNameAndNeverReplacesOne)
{
    zlv::test::TempDir dir;
    const auto file = dir.path() / "a.rcc";
    // The keep copy sits beside the file under a second name.
    const auto keep = dir.path() / "a.~rcc";
    zlv::test::writeFile(file, "first");
    bool taken = true;
    ASSERT_TRUE(kplKeepCopyNoReplace(file.string(), keep.string(), taken));
    EXPECT_FALSE(taken);
    ASSERT_TRUE(WriteFileAtomic(file.string(), "second"));
    // After the original is replaced, the keep copy still holds "first", so it is a separate file
    // with its own contents.
    EXPECT_EQ(zlv::test::readFile(keep), "first");
    // A keep copy is never overwritten: taken turns true, and both files keep their contents.
    EXPECT_FALSE(kplKeepCopyNoReplace(file.string(), keep.string(), taken));
    EXPECT_TRUE(taken);
    EXPECT_EQ(zlv::test::readFile(keep), "first");
    EXPECT_EQ(zlv::test::readFile(file), "second");
}

} // namespace
