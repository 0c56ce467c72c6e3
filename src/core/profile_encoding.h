#pragma once
#include <string>
#include <string_view>

namespace vorlen {

// How the bytes of a profile file hold its text. The system's profile
// functions read a file that begins with a byte-order mark as UTF-16 (either
// byte order) or UTF-8, and any other file as bytes of the system's code page,
// and they keep that form when they change the file; so does Vorlen.
enum class ProfileEncoding { Bytes, Utf8, Utf16Le, Utf16Be };

struct DecodedProfile {
    ProfileEncoding encoding = ProfileEncoding::Bytes;
    // The text without its mark: the bytes as they are, or UTF-8 when the
    // file is UTF-16. A UTF-16 unit that belongs to no pair is kept as the
    // three bytes UTF-8 would give it alone, so that it comes back unchanged.
    std::string text;
    // The odd last byte of a UTF-16 file, kept as it was.
    std::string tail;
};

DecodedProfile decodeProfile(std::string_view bytes);
// The bytes of the text in the profile's own form, its mark first.
std::string encodeProfile(const DecodedProfile& profile);

}  // namespace vorlen
