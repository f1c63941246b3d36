// A database file the editor cannot read when it opens: the editor begins
// on an empty database and writes nothing over the five files until the
// designer says so, for "Save Data" as for "Save Map".
#include <filesystem>

#include "datafiles/Database.h"
#include "editor/EditorSaves.h"
#include "editor/MapProperties.h"
#include "tests/editor/EditorFixture.h"

namespace {

namespace fs = std::filesystem;

class DamagedDatabase : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        // The fixture's database as five files, mod.dat cut to its header.
        ASSERT_TRUE(Save_Database());
        good_mod = Bytes_Of("mod.dat");
        fs::resize_file(folder / "mod.dat", 11);
        for (const char* name : DATABASE_FILE_NAMES) damaged[name] = Bytes_Of(name);
        Reset_Database_State();
    }
    void Answer(int button) {
        backend().answer = [button](const MessageBoxCall&) { return button; };
    }
    std::string Bytes_Of(const char* name) const {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Expect_Files_Untouched(const char* when) {
        for (const char* name : DATABASE_FILE_NAMES) EXPECT_EQ(Bytes_Of(name), damaged[name]) << when << ": " << name;
    }
    void Expect_Saved_Without_Asking() {
        backend().boxes.clear();
        Editor_Save_Data();
        EXPECT_TRUE(backend().boxes.empty());
        EXPECT_EQ(editor_status, "Database saved");
    }
    std::string Mod_Dat() const { return (folder / "mod.dat").string(); }

    std::string good_mod;
    std::map<std::string, std::string> damaged;
};

TEST_F(DamagedDatabase, NoWritesNothingAndYesWritesTheWholeSet) {
    Editor_Enter(0, EVENT_CLICK);
    EXPECT_EQ(editor_status, "Invalid modifier data file: " + Mod_Dat() + ": too short for its header");
    ASSERT_NE(Unread_Database(), nullptr);

    // "Save Data", answered No.
    Answer(IDNO);
    backend().boxes.clear();
    Editor_Save_Data();
    ASSERT_EQ(backend().boxes.size(), 1u);
    const MessageBoxCall& question = backend().boxes[0];
    EXPECT_EQ(question.caption, CAPTION_REPLACE_DATABASE);
    EXPECT_EQ(question.Buttons(), MB_YESNO);
    EXPECT_NE(question.text.find("Invalid modifier data file\n" + Mod_Dat() + ": too short for its header"),
              std::string::npos)
        << question.text;
    EXPECT_EQ(editor_status, TEXT_DATABASE_NOT_SAVED);
    Expect_Files_Untouched("Save Data answered No");

    // "Save Map", answered No: no map either.
    backend().boxes.clear();
    EXPECT_FALSE(Prop_Save_Map(DIALOG, "new.map"));
    ASSERT_EQ(backend().boxes.size(), 1u);
    EXPECT_EQ(backend().boxes[0].caption, CAPTION_REPLACE_DATABASE);
    EXPECT_EQ(backend().boxes[0].owner, DIALOG);
    Expect_Files_Untouched("Save Map answered No");
    EXPECT_FALSE(fs::exists(folder / "new.map"));

    // Yes: the editor's database, whole, and the map after it.
    Answer(IDYES);
    backend().boxes.clear();
    EXPECT_TRUE(Prop_Save_Map(DIALOG, "new.map"));
    EXPECT_EQ(backend().boxes.size(), 1u);
    EXPECT_TRUE(fs::exists(folder / "new.map"));
    EXPECT_EQ(Unread_Database(), nullptr);
    const std::string tables = [] {
        std::string all;
        for (const auto& f : Database_Files_Of_Tables()) all.append(f.begin(), f.end());
        return all;
    }();
    std::string on_disk;
    for (const char* name : DATABASE_FILE_NAMES) on_disk += Bytes_Of(name);
    EXPECT_EQ(on_disk, tables);
    Load_Data();
    EXPECT_EQ(editor_status, "Database loaded");

    // Once written, a save asks no more.
    Expect_Saved_Without_Asking();
}

TEST_F(DamagedDatabase, ALoadDataThatReadsTheFilesEndsTheQuestion) {
    Editor_Enter(0, EVENT_CLICK);
    ASSERT_NE(Unread_Database(), nullptr);
    std::ofstream(folder / "mod.dat", std::ios::binary) << good_mod;
    Load_Data();
    EXPECT_EQ(editor_status, "Database loaded");
    EXPECT_EQ(Unread_Database(), nullptr);
    Expect_Saved_Without_Asking();
}

TEST_F(DamagedDatabase, AFailedLoadDataKeepsTheQuestion) {
    Editor_Enter(0, EVENT_CLICK);
    Load_Data();
    ASSERT_NE(Unread_Database(), nullptr);
    Answer(IDNO);
    backend().boxes.clear();
    Editor_Save_Data();
    EXPECT_EQ(backend().boxes.size(), 1u);
    Expect_Files_Untouched("after a failed Load Data");
}

}  // namespace
