#include "editor/EditorSaves.h"

#include <string>

#include "System/ErrorReport.h"
#include "datafiles/Database.h"
#include "datafiles/Hooks.h"
#include "datafiles/MapFile.h"
#include "platform/Window.h"

namespace {

void Report_Save_Fault(HWND owner, const char* text, const file_fault& fault) {
    Editor_Message((std::string(text) + ": " + fault.Text()).c_str());
    MessageBoxA(owner, (std::string(text) + "\n" + fault.Text()).c_str(), PROGRAM_NAME, MB_OK | MB_ICONEXCLAMATION);
}

// Whether the editor's database may be written over the files.
bool May_Replace_Files(HWND owner) {
    const database_read_fault* unread = Unread_Database();
    if (unread == nullptr) return true;
    const std::string question = "The database files could not be read when the editor opened:\n" +
                                 std::string(unread->text) + "\n" + unread->file.Text() +
                                 "\n\nThe editor began on an empty database. Write it over all five database files?";
    if (MessageBoxA(owner, question.c_str(), CAPTION_REPLACE_DATABASE, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
        Editor_Message(TEXT_DATABASE_NOT_SAVED);
        return false;
    }
    // Asked again after a write that fails: the files are still the old ones.
    return true;
}

}  // namespace

bool Editor_Save_Database(HWND owner) {
    if (!May_Replace_Files(owner)) return false;
    const char* text = nullptr;
    file_fault fault;
    if (!Write_Database(text, fault)) {
        Report_Save_Fault(owner, text, fault);
        return false;
    }
    Editor_Message("Database saved");
    return true;
}

bool Editor_Save_Map(HWND owner, const char* file_name) {
    file_fault fault;
    if (Write_Map_File(file_name, &fault)) return true;
    Report_Save_Fault(owner, TEXT_MAP_NOT_SAVED, fault);
    return false;
}
