// Loading and saving the database, and keeping it while the editor is
// closed.
#include "datafiles/Database.h"

#include <optional>

#include "datafiles/Hooks.h"
#include "datafiles/MapFile.h"
#include "platform/FileSet.h"
#include "platform/PathResolver.h"

CDataTree item_data_tree{OBJ_ITEM};
CDataTree fixitem_data_tree{OBJ_FIXITEM};
CDataTree char_data_tree{OBJ_CHAR};
std::uint32_t database_in_memory = 0;

namespace {

// The editor's database while the editor is closed or a map load replaces
// the item types, as its five files.
std::optional<std::array<std::optional<std::vector<std::uint8_t>>, DATABASE_FILES>> kept_database;

// Why the editor began on an empty database.
std::optional<database_read_fault> unread_database;

constexpr const char* FILE_SAVE_TEXTS[DATABASE_FILES] = {
    "Unable to open database file", "Unable to open item datafile", "Unable to open fixitem data file",
    "Unable to open char data file", "Unable to open mod data file"};

void Install_Database(DatabaseImage& image) {
    item_types = std::move(image.items);
    fixitem_data = std::move(image.fixitems);
    fixitem_data_ext = std::move(image.fixitem_names);
    char_data = std::move(image.chars);
    mod_data.records = std::move(image.mods);
    mod_data.first_free = image.mod_first_free;
    item_data_tree = std::move(image.item_tree);
    fixitem_data_tree = std::move(image.fixitem_tree);
    char_data_tree = std::move(image.char_tree);
    for (CDataTree* tree : {&item_data_tree, &fixitem_data_tree, &char_data_tree}) tree->Find_Recycle_Bin();
    database_in_memory = 1;
    kept_database.reset();
    Hook_Trees_Replaced();
}

}  // namespace

DatabaseFiles Database_Files_Of_Tables() {
    DatabaseFiles files;
    files[DB_TREE_FILE] = Tree_File_Bytes(
        static_cast<std::uint32_t>(item_types.size()), static_cast<std::uint32_t>(fixitem_data.size()),
        static_cast<std::uint32_t>(char_data.size()), item_data_tree, fixitem_data_tree, char_data_tree);
    files[DB_ITEM_FILE] = Item_File_Bytes(item_types);
    files[DB_FIXITEM_FILE] = Fixitem_File_Bytes(fixitem_data, fixitem_data_ext);
    files[DB_CHAR_FILE] = Char_File_Bytes(char_data);
    files[DB_MOD_FILE] = Mod_File_Bytes(mod_data.records, mod_data.first_free);
    return files;
}

const char* Install_Database_From(const DatabaseSource& source, file_fault* fault) {
    DatabaseImage image;
    if (const char* text = Read_Database(source, image, fault)) return text;
    Install_Database(image);
    return nullptr;
}

std::vector<std::filesystem::path> Database_File_Paths() {
    std::vector<std::filesystem::path> paths;
    for (const char* name : DATABASE_FILE_NAMES) paths.push_back(Resolve_Path_For_Write(name));
    return paths;
}

std::filesystem::path Database_Commit_Record() { return Resolve_Path_For_Write(DATABASE_COMMIT_RECORD); }

DatabaseReading::DatabaseReading(bool report)
    : lock_(Lock_File_Set(Database_Commit_Record(), &fault_)),
      ready_(lock_.Held() && Finish_File_Set(Database_File_Paths(), Database_Commit_Record(), &fault_)) {
    if (!ready_ && report) Editor_File_Message(FILE_SAVE_TEXTS[DB_TREE_FILE], fault_);
}

namespace {

// Reads the files into the database in memory, a save cut short finished
// first, and reports either way: "Database loaded", or the message of the
// file at fault (returned, with the file and the reason in fault).
const char* Load_Database_Files(file_fault& fault) {
    const DatabaseReading reading(false);
    fault = reading.Fault();
    const char* text =
        reading.Ready() ? Install_Database_From(FolderDatabaseSource{}, &fault) : FILE_SAVE_TEXTS[DB_TREE_FILE];
    if (text != nullptr) {
        Editor_File_Message(text, fault);
        return text;
    }
    unread_database.reset();
    Editor_Message("Database loaded");
    return nullptr;
}

}  // namespace

void Load_Database() {
    file_fault fault;
    Load_Database_Files(fault);
}

bool Write_Database(const char*& text, file_fault& fault) {
    const DatabaseFiles files = Database_Files_Of_Tables();
    const std::vector<std::filesystem::path> paths = Database_File_Paths();
    std::vector<FileImage> images;
    for (std::size_t f = 0; f < files.size(); ++f) images.push_back({paths[f], &files[f]});
    std::size_t failed = 0;
    if (!Write_File_Set(images, Database_Commit_Record(), failed, &fault)) {
        // The record and an earlier save that could not be finished are the
        // set's own faults: told with the tree file's message.
        text = FILE_SAVE_TEXTS[failed < files.size() ? failed : std::size_t{DB_TREE_FILE}];
        return false;
    }
    unread_database.reset();
    return true;
}

bool Save_Database() {
    const char* text = nullptr;
    file_fault fault;
    if (!Write_Database(text, fault)) {
        Editor_File_Message(text, fault);
        return false;
    }
    Editor_Message("Database saved");
    return true;
}

bool Load_Mod_Database() {
    const DatabaseReading reading;
    if (!reading.Ready()) return false;
    std::vector<modifier> pool;
    std::uint32_t head = 0;
    file_fault fault;
    if (const char* text = Read_Mod_Database(
            FolderDatabaseSource{}, Type_Chain_Heads(item_types, fixitem_data_ext, char_data), pool, head, &fault)) {
        Editor_File_Message(text, fault);
        return false;
    }
    mod_data.records = std::move(pool);
    mod_data.first_free = head;
    return true;
}

void Load_Data() {
    Hook_Empty_Field_List();
    Load_Database();
}

const database_read_fault* Unread_Database() { return unread_database ? &*unread_database : nullptr; }

void Open_Editor_Database() {
    Hook_Empty_Field_List();
    if (kept_database) {
        Put_Back_Database();
        return;
    }
    if (database_in_memory) return;
    file_fault fault;
    const char* text = Load_Database_Files(fault);
    if (text == nullptr) return;
    // The files stay as they are until the designer chooses to write over
    // them.
    unread_database = database_read_fault{text, fault};
    Init_Empty_Database();
}

void Close_Editor_Database() {
    if (database_in_memory) Keep_Database();
}

bool Load_Map_In_Editor(const char* file_name) {
    Keep_Database();
    const bool loaded = Load_Map(file_name);
    Put_Back_Database();
    return loaded;
}

void Keep_Database() {
    DatabaseFiles files = Database_Files_Of_Tables();
    kept_database.emplace();
    for (int f = 0; f < DATABASE_FILES; ++f)
        (*kept_database)[static_cast<std::size_t>(f)] = std::move(files[static_cast<std::size_t>(f)]);
}

bool Put_Back_Database() {
    if (!kept_database) return false;
    if (const char* fault = Install_Database_From(MemoryDatabaseSource(*kept_database))) {
        Editor_Message(fault);
        return false;
    }
    return true;
}

void Reset_Database_State() {
    Free_Item_Types();
    std::vector<fixitem_type>().swap(fixitem_data);
    std::vector<fixitem_ext>().swap(fixitem_data_ext);
    std::vector<char_record>().swap(char_data);
    Free_Mod_Pool();
    for (CDataTree* tree : {&item_data_tree, &fixitem_data_tree, &char_data_tree}) tree->Delete_All_Items();
    kept_database.reset();
    unread_database.reset();
    database_in_memory = 0;
}
