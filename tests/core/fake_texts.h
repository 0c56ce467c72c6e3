#pragma once
#include <string>

#include "core/texts.h"

namespace vorlen {

// Texts that say which text was asked for: its id, and the value in place of
// "%1" where it takes one.
class FakeTexts : public Texts {
public:
    std::string text(TextId id) const override { return said(id, "%1"); }
    // What it gives for text id with value.
    static std::string said(TextId id, const std::string& value) {
        return "<" + std::to_string(id) + " " + value + ">";
    }
};

}  // namespace vorlen
