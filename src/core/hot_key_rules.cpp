#include "core/hot_key_rules.h"

#include "core/watch_tick.h"

namespace vorlen {

std::optional<uint32_t> hotKeyModifiers(int32_t modFlag) {
    switch (modFlag) {
    case 0: return kModControl;
    case 1: return kModShift;
    case 2: return kModControl | kModShift;
    default: return std::nullopt;
    }
}

std::optional<HotKeyCombination> wantedHotKey(int32_t id, const WiperSettings& s) {
    const bool allWipe = id == kAllWipeHotKeyId;
    if (!allWipe && id != kStepHotKeyId) return std::nullopt;
    if (!(allWipe ? s.HotKey : s.HotKey2)) return std::nullopt;
    auto mods = hotKeyModifiers(allWipe ? s.ModFlag : s.ModFlag2);
    if (!mods) return std::nullopt;
    return HotKeyCombination{id, *mods, allWipe ? s.DefKey : s.DefKey2};
}

HotKeyOutcome pressHotKey(int32_t id, const WiperSettings& s, WatchState& state) {
    HotKeyOutcome out;
    if (id == kAllWipeHotKeyId && s.HotKey) {
        if (state.hotKeyLatch) return out;
        // The idle ticks that did not ask for the input time stay as they
        // counted: the hot key sets the count, and its keys hide the input
        // before them.
        state.unaskedTicks = 0;
        const int32_t limit = idleLimit(s.AllWipeTimer);
        if (state.idleTicks < limit) {
            out.openCover = true;
            state.idleTicks = limit;
        }
        state.hotKeyLatch = true;
    } else if (id == kStepHotKeyId && s.HotKey2) {
        if (state.hotKeyLatch) return out;
        state.unaskedTicks = 0;
        out.showBlade = s.HideWiper;
        out.stepBlade = true;
        state.hotKeyLatch = true;
    }
    return out;
}

namespace {

std::string keyName(uint32_t key, const Texts& texts) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
    if (key == 0x20) return "Space";
    if (key >= 0x60 && key <= 0x69) return "Num " + std::to_string(key - 0x60);
    if (key >= 0x70 && key <= 0x87) return "F" + std::to_string(key - 0x70 + 1);
    // Codes that name no key on the keyboard's face are shown as numbers.
    return texts.textWith(TEXT_KEY_CODE, std::to_string(key));
}

}  // namespace

std::string hotKeyName(const HotKeyCombination& c, const Texts& texts) {
    std::string name;
    if (c.modifiers & kModControl) name += "Ctrl+";
    if (c.modifiers & kModShift) name += "Shift+";
    return name + keyName(c.key, texts);
}

HotKeyRefusal refusalOf(const HotKeyCombination& refused, const std::vector<HotKeyCombination>& registered) {
    for (const auto& r : registered)
        if (r.id != refused.id && r.modifiers == refused.modifiers && r.key == refused.key)
            return HotKeyRefusal::SameAsOtherHotKey;
    return HotKeyRefusal::TakenElsewhere;
}

std::string hotKeyRefusalMessage(const std::vector<RefusedHotKey>& refused, const Texts& texts) {
    std::string text;
    for (const auto& r : refused) {
        if (!text.empty()) text += "\n";
        const bool same = r.reason == HotKeyRefusal::SameAsOtherHotKey;
        const TextId sentence = r.combination.id == kStepHotKeyId
                                    ? (same ? TEXT_STEP_HOT_KEY_SAME_AS_OTHER : TEXT_STEP_HOT_KEY_TAKEN_ELSEWHERE)
                                    : (same ? TEXT_ALL_WIPE_HOT_KEY_SAME_AS_OTHER
                                            : TEXT_ALL_WIPE_HOT_KEY_TAKEN_ELSEWHERE);
        text += texts.textWith(sentence, hotKeyName(r.combination, texts));
    }
    return text;
}

}  // namespace vorlen
