#include "datafiles/DatabaseFormat.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

#include "Objects/ModifierKinds.h"
#include "System/ErrorReport.h"
#include "platform/FileWrite.h"
#include "platform/PathResolver.h"

namespace {

// Sets the reason of a fault, when one is asked for; false for the callers'
// returns.
bool Fault(std::string* reason, std::string text) {
    if (reason != nullptr) *reason = std::move(text);
    return false;
}

bool Magic(FileReader& in, std::string* reason) {
    char magic[DATABASE_MAGIC_SIZE];
    if (in.Bytes(magic, sizeof magic) && std::memcmp(magic, DATABASE_MAGIC, sizeof magic) == 0) return true;
    return Fault(reason, "does not begin with \"edit v1.05\"");
}

bool Too_Short(std::string* reason, std::uint32_t count) {
    return Fault(reason, "too short for its " + std::to_string(count) + " records");
}

// A stated record size the reader takes: from the fields the game reads up
// to our own record.
bool Record_Size_Fits(std::uint32_t size, std::uint32_t least, std::uint32_t most, std::string* reason) {
    if (size >= least && size <= most) return true;
    return Fault(reason, "states records of " + std::to_string(size) + " bytes, where " + std::to_string(least) +
                             (least == most ? "" : " to " + std::to_string(most)) + " are read");
}

// A table of count records read with the stored size, keeping room for
// the table's growth step; a failed allocation is fatal with text.
template <class T>
bool Read_Table(FileReader& in, std::vector<T>& table, std::uint32_t count, std::uint32_t stored_size,
                std::uint32_t least_size, const char* text, std::string* reason) {
    if (!Record_Size_Fits(stored_size, least_size, sizeof(T), reason)) return false;
    if (!in.Fits(count, stored_size)) return Too_Short(reason, count);
    std::vector<T> read;
    try {
        read.reserve(std::size_t{count} + TYPE_TABLE_STEP);
        read.assign(count, T{});
    } catch (const std::bad_alloc&) {
        Fatal_Error(text, "");
        return false;
    }
    if (!in.Records(read.data(), count, stored_size)) return Too_Short(reason, count);
    table = std::move(read);
    return true;
}

// The magic, the record size and the count of a record file.
RecordFileResult Record_Header(FileReader& in, std::uint32_t expected, std::uint32_t limit, std::uint32_t& size,
                               std::uint32_t& count, std::string* reason) {
    if (!Magic(in, reason)) return RecordFileResult::INVALID;
    if (!in.Value(size) || !in.Value(count)) {
        Fault(reason, "too short for its header");
        return RecordFileResult::INVALID;
    }
    if (expected != ANY_COUNT && count != expected) {
        Fault(reason, "holds " + std::to_string(count) + " records where \"" + std::string(TREE_FILE) + "\" counts " +
                          std::to_string(expected));
        return RecordFileResult::MISMATCH;
    }
    if (count > limit) {
        Fault(reason, "holds " + std::to_string(count) + " records, more than " + std::to_string(limit));
        return RecordFileResult::INVALID;
    }
    return RecordFileResult::OK;
}

RecordFileResult Result(bool ok) { return ok ? RecordFileResult::OK : RecordFileResult::INVALID; }

// Every object entry names a record of the table; every entry is a folder
// or of the tree's kind.
bool Tree_Entries_Fit(const CDataTree& tree, std::uint32_t count) {
    std::vector<TreeItem> open(tree.Children(TREE_ROOT).begin(), tree.Children(TREE_ROOT).end());
    while (!open.empty()) {
        const TreeItem item = open.back();
        open.pop_back();
        const std::int32_t image = tree.Image(item);
        if (image != TREE_FOLDER && image != tree.Kind()) return false;
        if (image != TREE_FOLDER && tree.Parameter(item) >= count) return false;
        open.insert(open.end(), tree.Children(item).begin(), tree.Children(item).end());
    }
    return true;
}

void Header(std::vector<std::uint8_t>& out) { Put_Bytes(out, DATABASE_MAGIC, DATABASE_MAGIC_SIZE); }

}  // namespace

// ---- Readers ----

bool Parse_Tree_File(FileReader& in, DatabaseImage& image, std::string* reason) {
    std::uint32_t counts[3] = {};
    if (!Magic(in, reason)) return false;
    if (!in.Value(counts)) return Fault(reason, "too short for its header");
    if (counts[0] > MAX_ITEM_TYPES || counts[1] > MAX_FIXITEM_TYPES || counts[2] > MAX_CHAR_TYPES)
        return Fault(reason, "counts more types than the tables hold");
    CDataTree* trees[3] = {&image.item_tree, &image.fixitem_tree, &image.char_tree};
    for (int t = 0; t < 3; ++t)
        if (!trees[t]->Load_Tree(in) || !Tree_Entries_Fit(*trees[t], counts[t]))
            return Fault(reason, "its type trees are damaged");
    image.item_count = counts[0];
    image.fixitem_count = counts[1];
    image.char_count = counts[2];
    return true;
}

RecordFileResult Parse_Item_File(FileReader& in, std::uint32_t expected, std::vector<item_type>& items,
                                 std::string* reason) {
    std::uint32_t size = 0, count = 0;
    const RecordFileResult header = Record_Header(in, expected, MAX_ITEM_TYPES, size, count, reason);
    if (header != RecordFileResult::OK) return header;
    return Result(
        Read_Table(in, items, count, size, MIN_ITEM_RECORD_SIZE, "Can't allocate memory for item data!", reason));
}

RecordFileResult Parse_Fixitem_File(FileReader& in, std::uint32_t expected, std::vector<fixitem_type>& fixitems,
                                    std::vector<fixitem_ext>& names, std::string* reason) {
    std::uint32_t size = 0, count = 0, names_size = 0;
    const RecordFileResult header = Record_Header(in, expected, MAX_FIXITEM_TYPES, size, count, reason);
    if (header != RecordFileResult::OK) return header;
    constexpr const char* NO_MEMORY = "Can't allocate memory for fixitem data!";
    std::vector<fixitem_type> records;
    std::vector<fixitem_ext> ext;
    if (!Read_Table(in, records, count, size, MIN_FIXITEM_RECORD_SIZE, NO_MEMORY, reason))
        return RecordFileResult::INVALID;
    if (!in.Value(names_size)) return Result(Too_Short(reason, count));
    if (!Read_Table(in, ext, count, names_size, MIN_FIXITEM_EXT_RECORD_SIZE, NO_MEMORY, reason))
        return RecordFileResult::INVALID;
    fixitems = std::move(records);
    names = std::move(ext);
    return RecordFileResult::OK;
}

RecordFileResult Parse_Char_File(FileReader& in, std::uint32_t expected, std::vector<char_record>& chars,
                                 std::string* reason) {
    std::uint32_t size = 0, count = 0;
    const RecordFileResult header = Record_Header(in, expected, MAX_CHAR_TYPES, size, count, reason);
    if (header != RecordFileResult::OK) return header;
    return Result(
        Read_Table(in, chars, count, size, MIN_CHAR_RECORD_SIZE, "Can't allocate memory for character data!", reason));
}

bool Parse_Mod_File(FileReader& in, std::vector<modifier>& mods, std::uint32_t& first_free, std::string* reason) {
    std::uint32_t size = 0, capacity = 0, head = 0;
    if (!Magic(in, reason)) return false;
    if (!in.Value(size) || !in.Value(capacity) || !in.Value(head)) return Fault(reason, "too short for its header");
    if (!Record_Size_Fits(size, MIN_MOD_RECORD_SIZE, MOD_RECORD_SIZE, reason)) return false;
    if (capacity < 1 || capacity > MAX_MOD_POOL)
        return Fault(reason, "states a pool of " + std::to_string(capacity) + " records, where 1 to " +
                                 std::to_string(MAX_MOD_POOL) + " are read");
    if (!in.Fits(capacity, size)) return Too_Short(reason, capacity);
    std::vector<modifier> pool;
    try {
        pool.assign(capacity, modifier{});
    } catch (const std::bad_alloc&) {
        Fatal_Error("Can't allocate memory for modifier data!", "");
        return false;
    }
    if (!in.Records(pool.data(), capacity, size)) return Too_Short(reason, capacity);
    mods = std::move(pool);
    first_free = head;
    return true;
}

std::vector<std::uint16_t> Type_Chain_Heads(const std::vector<item_type>& items,
                                            const std::vector<fixitem_ext>& fixitem_names,
                                            const std::vector<char_record>& chars) {
    std::vector<std::uint16_t> heads;
    for (std::size_t i = ITEM_TYPE_DEAD_BODY + 1; i < items.size(); ++i)
        heads.push_back(static_cast<std::uint16_t>(items[i].first_mod & 0xFFFF));
    // Copied out: the records are packed.
    for (const fixitem_ext& e : fixitem_names) heads.push_back(std::uint16_t{e.first_mod});
    for (const char_record& c : chars) heads.push_back(std::uint16_t{c.first_mod});
    return heads;
}

bool Check_Mod_Pool(const std::vector<modifier>& mods, std::uint32_t first_free,
                    const std::vector<std::uint16_t>& heads) {
    const std::uint32_t capacity = static_cast<std::uint32_t>(mods.size());
    if (capacity < 1 || capacity > MAX_MOD_POOL || first_free < 1 || first_free > capacity) return false;
    // Each record is met at most once, by the free list or by one chain.
    std::vector<bool> met(capacity, false);
    for (std::uint32_t r = first_free; r != capacity; r = mods[r].next) {
        if (r == 0 || r > capacity || met[r]) return false;
        met[r] = true;
    }
    for (std::uint16_t head : heads)
        for (std::uint32_t r = head; r != NO_INDEX; r = mods[r].next) {
            if (r == 0 || r >= capacity || met[r] || mods[r].type >= MOD_KIND_COUNT) return false;
            met[r] = true;
        }
    return true;
}

// ---- Writers ----

std::vector<std::uint8_t> Tree_File_Bytes(std::uint32_t item_count, std::uint32_t fixitem_count,
                                          std::uint32_t char_count, const CDataTree& item_tree,
                                          const CDataTree& fixitem_tree, const CDataTree& char_tree) {
    std::vector<std::uint8_t> out;
    Header(out);
    Put_U32(out, item_count);
    Put_U32(out, fixitem_count);
    Put_U32(out, char_count);
    item_tree.Save_Tree(out);
    fixitem_tree.Save_Tree(out);
    char_tree.Save_Tree(out);
    return out;
}

std::vector<std::uint8_t> Item_File_Bytes(const std::vector<item_type>& items) {
    std::vector<std::uint8_t> out;
    out.reserve(DATABASE_MAGIC_SIZE + 8 + items.size() * ITEM_RECORD_SIZE);
    Header(out);
    Put_U32(out, ITEM_RECORD_SIZE);
    Put_U32(out, static_cast<std::uint32_t>(items.size()));
    Put_Bytes(out, items.data(), items.size() * ITEM_RECORD_SIZE);
    return out;
}

std::vector<std::uint8_t> Fixitem_File_Bytes(const std::vector<fixitem_type>& fixitems,
                                             const std::vector<fixitem_ext>& names) {
    std::vector<std::uint8_t> out;
    Header(out);
    Put_U32(out, FIXITEM_RECORD_SIZE);
    Put_U32(out, static_cast<std::uint32_t>(fixitems.size()));
    for (fixitem_type t : fixitems) {
        t.sprite = 0;  // a sprite of the run
        Put_Bytes(out, &t, sizeof t);
    }
    Put_U32(out, FIXITEM_EXT_RECORD_SIZE);
    for (std::size_t i = 0; i < fixitems.size(); ++i) {
        const fixitem_ext e = i < names.size() ? names[i] : fixitem_ext{};
        Put_Bytes(out, &e, sizeof e);
    }
    return out;
}

std::vector<std::uint8_t> Char_File_Bytes(const std::vector<char_record>& chars) {
    std::vector<std::uint8_t> out;
    out.reserve(DATABASE_MAGIC_SIZE + 8 + chars.size() * CHAR_RECORD_SIZE);
    Header(out);
    Put_U32(out, CHAR_RECORD_SIZE);
    Put_U32(out, static_cast<std::uint32_t>(chars.size()));
    for (char_record c : chars) {
        // Sprites and a stored path of the run.
        c.body_sprite = 0;
        c.head_sprite = 0;
        c.path = 0;
        Put_Bytes(out, &c, sizeof c);
    }
    return out;
}

std::vector<std::uint8_t> Mod_File_Bytes(const std::vector<modifier>& mods, std::uint32_t first_free) {
    std::vector<std::uint8_t> out;
    out.reserve(DATABASE_MAGIC_SIZE + 12 + mods.size() * MOD_RECORD_SIZE);
    Header(out);
    Put_U32(out, MOD_RECORD_SIZE);
    Put_U32(out, static_cast<std::uint32_t>(mods.size()));
    Put_U32(out, first_free);
    Put_Bytes(out, mods.data(), mods.size() * MOD_RECORD_SIZE);
    return out;
}

// ---- Sources ----

std::unique_ptr<std::istream> FolderDatabaseSource::Open(DatabaseFile file, std::uint64_t& size,
                                                         file_fault& fault) const {
    fault = {DATABASE_FILE_NAMES[file], ""};
    const auto path = Resolve_Readable_File(DATABASE_FILE_NAMES[file], &fault);
    if (!path) return nullptr;
    fault = {path->string(), ""};
    std::error_code ec;
    size = std::filesystem::file_size(*path, ec);
    auto in = std::make_unique<std::ifstream>(*path, std::ios::binary);
    if (ec || !*in) {
        fault.reason = ec ? ec.message() : System_Reason(errno);
        return nullptr;
    }
    return in;
}

namespace {

// A stream over an image it holds a reference to.
class ImageInput : private MemoryBuffer, public std::istream {
  public:
    explicit ImageInput(const std::vector<std::uint8_t>& bytes)
        : MemoryBuffer(bytes.data(), bytes.size()), std::istream(static_cast<MemoryBuffer*>(this)) {}
};

}  // namespace

std::unique_ptr<std::istream> MemoryDatabaseSource::Open(DatabaseFile file, std::uint64_t& size,
                                                         file_fault& fault) const {
    fault = {DATABASE_FILE_NAMES[file], ""};
    if (!files_[file]) {
        fault.reason = "not kept in memory";
        return nullptr;
    }
    size = files_[file]->size();
    return std::make_unique<ImageInput>(*files_[file]);
}

// ---- The staged read ----

namespace {

struct FileTexts {
    const char* unable;
    const char* invalid;
    const char* mismatch;
};
constexpr FileTexts FILE_TEXTS[DATABASE_FILES] = {
    {"Unable to open database file", "Invalid database file", nullptr},
    {"Unable to open item data file", "Invalid item data file", "Item tree and data doesn't match"},
    {"Unable to open fixitem data file", "Invalid fixitem data file", "Fixitem tree and data doesn't match"},
    {"Unable to open character data file", "Invalid character data file", "Character tree and data doesn't match"},
    {"Unable to open modifier data file", "Invalid modifier data file", nullptr},
};

// Reads one file with parse(reader, reason) -> RecordFileResult; the
// fault's text (with the file and the reason in fault) or nullptr.
template <class Parse>
const char* Read_File(const DatabaseSource& source, DatabaseFile file, file_fault* fault, Parse parse) {
    std::uint64_t size = 0;
    file_fault found;
    std::unique_ptr<std::istream> in = source.Open(file, size, found);
    const char* text = FILE_TEXTS[file].unable;
    if (in) {
        FileReader reader(*in, size);
        switch (parse(reader, &found.reason)) {
            case RecordFileResult::OK: return nullptr;
            case RecordFileResult::MISMATCH: text = FILE_TEXTS[file].mismatch; break;
            case RecordFileResult::INVALID: text = FILE_TEXTS[file].invalid; break;
        }
    }
    if (found.reason.empty()) found.reason = "not a complete database file";
    if (fault != nullptr) *fault = std::move(found);
    return text;
}

}  // namespace

const char* Read_Database(const DatabaseSource& source, DatabaseImage& image, file_fault* fault) {
    if (const char* text = Read_File(source, DB_TREE_FILE, fault, [&](FileReader& in, std::string* reason) {
            return Result(Parse_Tree_File(in, image, reason));
        }))
        return text;
    if (const char* text = Read_File(source, DB_ITEM_FILE, fault, [&](FileReader& in, std::string* reason) {
            return Parse_Item_File(in, image.item_count, image.items, reason);
        }))
        return text;
    if (const char* text = Read_File(source, DB_FIXITEM_FILE, fault, [&](FileReader& in, std::string* reason) {
            return Parse_Fixitem_File(in, image.fixitem_count, image.fixitems, image.fixitem_names, reason);
        }))
        return text;
    if (const char* text = Read_File(source, DB_CHAR_FILE, fault, [&](FileReader& in, std::string* reason) {
            return Parse_Char_File(in, image.char_count, image.chars, reason);
        }))
        return text;
    Fill_Builtin_Item_Types(image.items);
    return Read_Mod_Database(source, Type_Chain_Heads(image.items, image.fixitem_names, image.chars), image.mods,
                             image.mod_first_free, fault);
}

const char* Read_Mod_Database(const DatabaseSource& source, const std::vector<std::uint16_t>& heads,
                              std::vector<modifier>& mods, std::uint32_t& first_free, file_fault* fault) {
    std::vector<modifier> pool;
    std::uint32_t head = 0;
    if (const char* text = Read_File(source, DB_MOD_FILE, fault, [&](FileReader& in, std::string* reason) {
            if (!Parse_Mod_File(in, pool, head, reason)) return RecordFileResult::INVALID;
            if (Check_Mod_Pool(pool, head, heads)) return RecordFileResult::OK;
            Fault(reason, "its modifier chains are broken");
            return RecordFileResult::INVALID;
        }))
        return text;
    mods = std::move(pool);
    first_free = head;
    return nullptr;
}
