#pragma once

namespace vorlen {

enum class SettingsPlace { BesideProgram, UserFolder };

// Vorlen.ini lives beside the program whenever that folder can be written (the
// portable case). A program installed where it cannot write keeps its settings
// in the user's folder instead, and reads a file beside it only until the user
// has saved settings of their own, so shipped defaults still work.
inline SettingsPlace placeToRead(bool programFolderWritable, bool userFileExists) {
    if (programFolderWritable || !userFileExists) return SettingsPlace::BesideProgram;
    return SettingsPlace::UserFolder;
}

inline SettingsPlace placeToWrite(bool programFolderWritable) {
    return programFolderWritable ? SettingsPlace::BesideProgram : SettingsPlace::UserFolder;
}

}  // namespace vorlen
