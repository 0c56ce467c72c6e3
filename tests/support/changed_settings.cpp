#include "changed_settings.h"

namespace vorlen {

WiperSettings settingsWithEveryValueChanged() {
    WiperSettings s;
    s.Pos = BottomEdge;
    s.WPos = 2 | 8;
    s.Offset = 42;
    s.ClickOpen = true;
    s.NoTray = true;
    s.WipeWidth = 17;
    s.WidthAdj = -33;
    s.BladeWidth = 11;
    s.BladeColor = 0x00123456;
    s.HideWiper = true;
    s.WaitTimer = 1500;
    s.AllWipe = true;
    s.AllWipeTimer = 7;
    s.HotKey = true;
    s.ModFlag = 2;
    s.DefKey = 'Z';
    s.HotKey2 = true;
    s.ModFlag2 = 1;
    s.DefKey2 = '5';
    s.Language = LanguageSetting::English;
    s.ExcludedPrograms = {u"vlc.exe", u"notepad.exe"};
    return s;
}

}  // namespace vorlen
