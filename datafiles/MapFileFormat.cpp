// The byte layout of the map file: the header with its twelve record sizes
// and the map globals, then every block in its fixed order (MapParts.h), read
// with every count, size and index checked, and written whole.
#include <cstring>

#include "datafiles/FileReader.h"
#include "datafiles/MapImage.h"
#include "datafiles/MapParts.h"
#include "platform/FileWrite.h"

namespace {

// Reads each part from the file into the image. The first fault is kept and
// every later step then does nothing.
class MapReader {
  public:
    MapReader(FileReader& file, MapImage& image) : f_(file), m_(image) {}

    const std::string& Fault() const { return fault_; }

    void Part(const char* fault) { part_ = fault; }
    void Check(bool ok, const char* fault) {
        if (!ok) Fail(fault);
    }

    void Header(std::uint32_t (&sizes)[MAP_RECORD_KINDS]) {
        if (!Ok()) return;
        char magic[MAP_FILE_MAGIC_SIZE];
        if (!f_.Bytes(magic, sizeof magic) || std::memcmp(magic, MAP_FILE_MAGIC, sizeof magic) != 0)
            return Fail("not a map file");
        if (!f_.Records(sizes, MAP_RECORD_KINDS, sizeof(std::uint32_t))) return Fail(part_);
        for (int k = 0; k < MAP_RECORD_KINDS; ++k)
            if (sizes[k] > MAP_RECORD_SIZES[k]) return Fail("record size larger than ours");
    }

    template <class T, class... World>
    void Value(T& value, const World&...) {
        if (Ok() && !f_.Value(value)) Fail(part_);
    }

    // A record stored with fewer bytes than ours fills the start of it.
    template <class T, class World>
    void Records(std::vector<T>& records, std::uint64_t count, MapRecordKind kind, const World&) {
        if (Ok() && !f_.Record_Vector(records, count, m_.record_sizes[kind])) Fail(part_);
    }

    template <class T, std::size_t N, class World>
    void Table(std::array<T, N>& table, MapRecordKind kind, const World&) {
        if (Ok() && !f_.Records(table.data(), N, m_.record_sizes[kind])) Fail(part_);
    }

    template <class World>
    void Bytes(std::vector<std::int8_t>& bytes, std::uint64_t count, const World&) {
        if (Ok() && !f_.Record_Vector(bytes, count, 1)) Fail(part_);
    }

  private:
    FileReader& f_;
    const MapImage& m_;
    const char* part_ = "";
    std::string fault_;

    bool Ok() const { return fault_.empty(); }
    void Fail(const char* fault) {
        if (Ok()) fault_ = fault;
    }
};

// Writes each part as it is held in memory, every array whole, the counts
// from the arrays' sizes and our record sizes in the header.
class MapWriter {
  public:
    std::vector<std::uint8_t> Bytes_Written() { return std::move(out_); }

    void Part(const char*) {}
    void Check(bool, const char*) {}

    void Header(const std::uint32_t (&)[MAP_RECORD_KINDS]) {
        Put_Bytes(out_, MAP_FILE_MAGIC, MAP_FILE_MAGIC_SIZE);
        Put_Bytes(out_, MAP_RECORD_SIZES, sizeof MAP_RECORD_SIZES);
    }

    template <class T, class... World>
    void Value(const T& value, const World&...) {
        Put_Bytes(out_, &value, sizeof value);
    }

    template <class T, class World>
    void Records(const std::vector<T>& records, std::uint64_t, MapRecordKind, const World&) {
        Put_Bytes(out_, records.data(), records.size() * sizeof(T));
    }

    template <class T, std::size_t N, class World>
    void Table(const std::array<T, N>& table, MapRecordKind, const World&) {
        Put_Bytes(out_, table.data(), sizeof table);
    }

    template <class World>
    void Bytes(const std::vector<std::int8_t>& bytes, std::uint64_t, const World&) {
        Put_Bytes(out_, bytes.data(), bytes.size());
    }

  private:
    std::vector<std::uint8_t> out_;
};

}  // namespace

bool Read_Map_Image(std::istream& in, std::uint64_t size, MapImage& image, std::string* fault) {
    FileReader file(in, size);
    MapReader reader(file, image);
    Walk_Map_Parts(reader, image);
    std::string why = reader.Fault();
    if (why.empty()) {
        Settle_View_State(image);
        why = Check_Map_Image(image);
    }
    if (fault != nullptr) *fault = why;
    return why.empty();
}

std::vector<std::uint8_t> Write_Map_Image(const MapImage& image) {
    MapWriter writer;
    Walk_Map_Parts(writer, image);
    return writer.Bytes_Written();
}
