// The editor's saves of the type database and of the map, each for the
// dialog that saves (the editor dialog, the map properties): a fault is told
// on the status line and in a box owned by that dialog, both with the
// file's path and the system's reason. The database is not written over
// files the editor could not read when it opened, unless the designer says
// so.
#pragma once
#include "platform/Win32Types.h"

// The question before a save over files that could not be read, and the
// status line when the designer declines.
constexpr const char* CAPTION_REPLACE_DATABASE = "Replace the database files?";
constexpr const char* TEXT_DATABASE_NOT_SAVED = "Database not saved: the files were left as they are";

// The five database files, whole: "Database saved". When the editor began
// on an empty database because the files could not be read, a Yes/No box
// first names the file and the reason and asks whether to write over all
// five; No writes nothing. True when saved.
bool Editor_Save_Database(HWND owner);
// The map to file_name; true when it was written whole.
bool Editor_Save_Map(HWND owner, const char* file_name);
