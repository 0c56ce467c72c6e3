#include "core/profile_text.h"

#include <gtest/gtest.h>

#include "core/profile_encoding.h"

namespace vorlen {
namespace {

struct ReadCase {
    const char* what;
    const char* text;
    const char* section;
    const char* key;
    const char* value;
};

TEST(ProfileText, ReadsAsTheSystemsProfileFunctionsDo) {
    const ReadCase cases[] = {
        {"plain", "[Setting]\r\nPos=2\r\n", "Setting", "Pos", "2"},
        {"names in another case", "[sETTING]\r\npOS=2\r\n", "Setting", "Pos", "2"},
        {"blanks around names and value", "  [ Setting ]  \r\n\tPos \t=  2 \t\r\n", "Setting", "Pos", "2"},
        {"one pair of double quotes", "[S]\nK=\"2\"\n", "S", "K", "2"},
        {"one pair of single quotes", "[S]\nK='2'\n", "S", "K", "2"},
        {"only one pair", "[S]\nK=\"\"2\"\"\n", "S", "K", "\"2\""},
        {"quotes that do not match", "[S]\nK=\"2'\n", "S", "K", "\"2'"},
        {"blanks inside quotes stay", "[S]\nK=\" 2 \"\n", "S", "K", " 2 "},
        {"the first of two keys", "[S]\nK=1\nK=2\n", "S", "K", "1"},
        {"the first of two sections", "[S]\nK=1\n[S]\nK=2\n", "S", "K", "1"},
        {"a key of another section", "[T]\nK=1\n[S]\nL=2\n", "S", "K", ""},
        {"a key before any section", "K=1\n[S]\n", "S", "K", ""},
        {"a comment", "[S]\n;K=1\n", "S", "K", ""},
        {"no such section", "[S]\nK=1\n", "T", "K", ""},
        {"an empty value", "[S]\nK=\n", "S", "K", ""},
        {"a value with an equals sign", "[S]\nK=a=b\n", "S", "K", "a=b"},
        {"no line end at the end", "[S]\nK=7", "S", "K", "7"},
    };
    for (const ReadCase& c : cases) {
        ProfileText text(c.text);
        EXPECT_EQ(text.read(c.section, c.key), c.value) << c.what;
    }
}

struct WriteCase {
    const char* what;
    const char* before;
    const char* after;  // once K=9 is written in section S
};

TEST(ProfileText, WritesInPlaceAndKeepsEveryOtherLine) {
    const WriteCase cases[] = {
        {"no text", "", "[S]\r\nK=9\r\n"},
        {"the key replaced where it stands, in its own spelling", "; note\n[s]\nk = \"1\" ; old\nL=2\n",
         "; note\r\n[s]\r\nk =9\r\nL=2\r\n"},
        {"added after the section's last line, before blanks", "[S]\nL=2\n\n[T]\nK=1\n",
         "[S]\r\nL=2\r\nK=9\r\n\r\n[T]\r\nK=1\r\n"},
        {"a new section at the end, after a blank line", "[T]\nK=1", "[T]\r\nK=1\r\n\r\n[S]\r\nK=9\r\n"},
        {"only the first of two keys", "[S]\nK=1\nK=2\n", "[S]\r\nK=9\r\nK=2\r\n"},
        {"foreign lines, bytes and all", "[S]\n\xe6\x97\xa5\xe6\x9c\xac=\x93\xfa\n junk \n",
         "[S]\r\n\xe6\x97\xa5\xe6\x9c\xac=\x93\xfa\r\n junk \r\nK=9\r\n"},
    };
    for (const WriteCase& c : cases) {
        ProfileText text(c.before);
        EXPECT_TRUE(text.write("S", "K", "9")) << c.what;
        EXPECT_EQ(text.text(), c.after) << c.what;
        EXPECT_EQ(ProfileText(text.text()).read("S", "K"), "9") << c.what;
    }
}

TEST(ProfileEncoding, KeepsTheFormOfTheFileAndEveryByteOfIt) {
    struct Case {
        const char* what;
        std::string bytes;
        ProfileEncoding encoding;
        std::string text;
    } cases[] = {
        {"bytes of the code page", "[S]\r\nK=\x93\xfa\r\n", ProfileEncoding::Bytes, "[S]\r\nK=\x93\xfa\r\n"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF[S]\nK=\xe6\x97\xa5\n", ProfileEncoding::Utf8, "[S]\nK=\xe6\x97\xa5\n"},
        {"UTF-16, little end first", std::string("\xFF\xFE[\0S\0]\0\n\0\xE5\x65", 12), ProfileEncoding::Utf16Le,
         "[S]\n\xe6\x97\xa5"},
        {"UTF-16, big end first", std::string("\xFE\xFF\0[\0S\0]\0\n\x65\xE5", 12), ProfileEncoding::Utf16Be,
         "[S]\n\xe6\x97\xa5"},
        {"a pair of UTF-16 units", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), ProfileEncoding::Utf16Le,
         "\xF0\x9F\x98\x80"},
        {"a UTF-16 unit of no pair, and an odd byte", std::string("\xFF\xFE\x3D\xD8\x41\0\x42", 7),
         ProfileEncoding::Utf16Le,
         "\xED\xA0\xBD"
         "A"},
    };
    for (const Case& c : cases) {
        const DecodedProfile decoded = decodeProfile(c.bytes);
        EXPECT_EQ(decoded.encoding, c.encoding) << c.what;
        EXPECT_EQ(decoded.text, c.text) << c.what;
        EXPECT_EQ(encodeProfile(decoded), c.bytes) << c.what;
    }
}

TEST(ProfileEncoding, AKeyWrittenIntoAUtf16FileIsUtf16Too) {
    DecodedProfile file = decodeProfile(std::string("\xFF\xFE[\0S\0]\0\r\0\n\0", 12));
    ProfileText text(file.text);
    text.write("S", "K", "9");
    file.text = text.text();
    EXPECT_EQ(encodeProfile(file), std::string("\xFF\xFE[\0S\0]\0\r\0\n\0K\0=\0"
                                               "9\0\r\0\n\0",
                                               22));
}

}  // namespace
}  // namespace vorlen
