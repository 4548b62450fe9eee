// Every component and element class through its four exports, from one table
// of the record layouts as a host reads them: raw bytes at fixed offsets,
// not the header's structs. For each class: a new object's record, then
// create, set, get and compare field by field, and null texts reading back
// empty. Run against the DLL under wine, it checks that the library bound by
// ordinal agrees with the host on every offset and size.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <yx/yx.h>

#include "host/test_host.h"

using YXTest::TestHost;

namespace {

enum class Kind {
    Text,      // const char*
    Int32,     // int32_t
    Bool,      // one byte, 0 or 1
    Pointer,   // an object pointer, owned or a plain reference
    Strings,   // a string list: the object's own vector of texts
    Pointers,  // a pointer list: the object's own vector of pointers
};

struct Field {
    size_t offset;
    Kind kind;
    int32_t initial = 0; // Int32: the new object's value; Pointer: 1 when a new object holds one
};

using Create = void* (*)();
using Get = void (*)(const void*, void*);
using Set = void (*)(void*, const void*);
using Delete = void (*)(void*);

struct ClassCase {
    const char* name;
    size_t headerSize; // of the header's struct
    Create create;
    Get get;
    Set set;
    Delete destroy;
    size_t size; // as the host interface fixes it
    std::vector<Field> fields;
};

#define CLASS(C)                                                                     \
    #C, sizeof(YX##C##Data), [] { return static_cast<void*>(yx_create##C()); },      \
        [](const void* o, void* r) {                                                 \
            yx_get##C##Data(static_cast<const C*>(o), static_cast<YX##C##Data*>(r)); \
        },                                                                           \
        [](void* o, const void* r) {                                                 \
            yx_set##C##Data(static_cast<C*>(o), static_cast<const YX##C##Data*>(r)); \
        },                                                                           \
        [](void* o) { yx_delete##C(static_cast<C*>(o)); }

constexpr Kind T = Kind::Text, I = Kind::Int32, B = Kind::Bool, P = Kind::Pointer, S = Kind::Strings,
               L = Kind::Pointers;

// Offsets and sizes as the host interface fixes them.
const std::vector<ClassCase>& classes()
{
    static const std::vector<ClassCase> table = {
        {CLASS(SQLSelectStmtComponent), 56,
         {{0, P, 1}, {8, P, 1}, {16, P, 1}, {24, P, 1}, {32, P, 1}, {40, P, 1}, {48, P, 1}}},
        {CLASS(SQLAbstractColumnComponent), 16, {{0, T}, {8, P}}},
        {CLASS(SQLFieldColumnComponent), 64, {{0, T}, {8, P}, {16, P}, {24, S}, {32, P}, {40, B}, {48, T}, {56, T}}},
        {CLASS(SQLAnyExpressionColumnComponent), 24, {{0, T}, {8, P}, {16, T}}},
        {CLASS(SQLAbstractSourceComponent), 8, {{0, T}}},
        {CLASS(SQLIdentifierSourceComponent), 24, {{0, T}, {8, S}, {16, T}}},
        {CLASS(SQLJoinSourceNodeComponent), 40, {{0, T}, {8, I, 0}, {16, T}, {24, P}, {32, B}}},
        {CLASS(SQLSubquerySourceComponent), 16, {{0, T}, {8, P}}},
        {CLASS(SQLBracketedSourceNodeComponent), 8, {{0, T}}},
        {CLASS(SQLAnyExpressionSourceComponent), 16, {{0, T}, {8, T}}},
        {CLASS(SQLAbstractConditionComponent), 16, {{0, I, -1}, {4, B}, {8, P}}},
        {CLASS(SQLConditionValueComponent), 24, {{0, I, -1}, {4, B}, {8, P}, {16, L}}},
        {CLASS(SQLCompareConditionComponent), 40, {{0, I, -1}, {4, B}, {8, P}, {16, P}, {24, P}, {32, I, -1}}},
        {CLASS(SQLBracketedConditionComponent), 24, {{0, I, -1}, {4, B}, {8, P}, {16, P}}},
        {CLASS(ELEMSQLSelectColumnExpr), 16, {{0, T}, {8, L}}},
        {CLASS(ELEMSQLColumnExpr), 8, {{0, L}}},
        {CLASS(ELEMSQLSourceExpr), 8, {{0, P}}},
        {CLASS(ELEMSQLConditionExpr), 8, {{0, P}}},
        {CLASS(ELEMSQLLimitExpr), 8, {{0, I, -1}, {4, I, -1}}},
    };
    return table;
}

// A record as bytes, with guard bytes behind it that no export may touch.
struct Bytes {
    static constexpr size_t kGuard = 32;
    alignas(8) unsigned char bytes[64 + kGuard];
    size_t size;

    explicit Bytes(size_t recordSize) : size(recordSize) { std::memset(bytes, 0xA5, sizeof bytes); }
    void clear() { std::memset(bytes, 0, size); }

    template <class V>
    V at(size_t offset) const
    {
        V v;
        std::memcpy(&v, bytes + offset, sizeof v);
        return v;
    }
    template <class V>
    void put(size_t offset, V v)
    {
        std::memcpy(bytes + offset, &v, sizeof v);
    }
    bool guardIntact() const
    {
        for (size_t i = size; i < size + kGuard; ++i)
            if (bytes[i] != 0xA5)
                return false;
        return true;
    }
};

class ComponentRecordTable : public ::testing::TestWithParam<size_t> {
protected:
    void SetUp() override { TestHost::instance().install(); }
    void TearDown() override { EXPECT_TRUE(TestHost::instance().messages().empty()); }
    const ClassCase& c() const { return classes()[GetParam()]; }
};

TEST_P(ComponentRecordTable, SizesAreTheInterfacesOwn)
{
    EXPECT_EQ(c().headerSize, c().size) << c().name;
    ASSERT_LE(c().size, 64u);
    const Field& last = c().fields.back();
    EXPECT_LE(last.offset + (last.kind == Kind::Int32 ? 4 : last.kind == Kind::Bool ? 1 : 8), c().size);
}

TEST_P(ComponentRecordTable, NewObjectReadsItsInitialValues)
{
    void* object = c().create();
    ASSERT_NE(object, nullptr) << c().name;
    Bytes record(c().size);
    c().get(object, record.bytes);
    EXPECT_TRUE(record.guardIntact()) << c().name;
    for (const Field& f : c().fields) {
        SCOPED_TRACE(std::string(c().name) + " at " + std::to_string(f.offset));
        switch (f.kind) {
        case Kind::Text:
            ASSERT_NE(record.at<const char*>(f.offset), nullptr);
            EXPECT_STREQ(record.at<const char*>(f.offset), "");
            break;
        case Kind::Int32: EXPECT_EQ(record.at<int32_t>(f.offset), f.initial); break;
        case Kind::Bool: EXPECT_EQ(record.at<unsigned char>(f.offset), 0); break;
        case Kind::Pointer: EXPECT_EQ(record.at<void*>(f.offset) != nullptr, f.initial == 1); break;
        case Kind::Strings: EXPECT_EQ(yx_getStringListCount(record.at<YXStringList*>(f.offset)), 0u); break;
        case Kind::Pointers: EXPECT_EQ(yx_getPointerListCount(record.at<YXPointerList*>(f.offset)), 0u); break;
        }
    }
    c().destroy(object);
}

TEST_P(ComponentRecordTable, SetThenGetGivesBackEveryFieldAndSkipsVectors)
{
    void* object = c().create();
    ASSERT_NE(object, nullptr);
    Bytes initial(c().size);
    c().get(object, initial.bytes);

    // Distinct values for every field. Pointers are addresses of this
    // table's own cells: the fields that own are emptied again before the
    // object is deleted.
    std::vector<std::string> texts;
    texts.reserve(c().fields.size());
    static unsigned char cells[8][16];
    Bytes record(c().size);
    record.clear();
    int n = 0;
    for (const Field& f : c().fields) {
        switch (f.kind) {
        case Kind::Text:
            texts.push_back(std::string(c().name) + " text at " + std::to_string(f.offset));
            record.put(f.offset, texts.back().c_str());
            break;
        case Kind::Int32: record.put(f.offset, int32_t(1000 + int32_t(f.offset))); break;
        case Kind::Bool: record.put(f.offset, static_cast<unsigned char>(1)); break;
        case Kind::Pointer: record.put(f.offset, static_cast<void*>(cells[n++])); break;
        case Kind::Strings:
        case Kind::Pointers: record.put(f.offset, static_cast<void*>(cells[7])); break; // skipped
        }
    }
    c().set(object, record.bytes);

    Bytes back(c().size);
    c().get(object, back.bytes);
    EXPECT_TRUE(back.guardIntact());
    size_t t = 0;
    for (const Field& f : c().fields) {
        SCOPED_TRACE(std::string(c().name) + " at " + std::to_string(f.offset));
        switch (f.kind) {
        case Kind::Text: {
            const char* got = back.at<const char*>(f.offset);
            EXPECT_NE(got, texts[t].c_str()); // a copy, in the object
            EXPECT_EQ(std::string(got), texts[t]);
            ++t;
            break;
        }
        case Kind::Int32:
            EXPECT_EQ(back.at<int32_t>(f.offset), 1000 + int32_t(f.offset));
            break;
        case Kind::Bool: EXPECT_EQ(back.at<unsigned char>(f.offset), 1); break;
        case Kind::Pointer: EXPECT_EQ(back.at<void*>(f.offset), record.at<void*>(f.offset)); break;
        case Kind::Strings:
        case Kind::Pointers: EXPECT_EQ(back.at<void*>(f.offset), initial.at<void*>(f.offset)); break;
        }
    }

    // A record just filled by get-data points into the object: writing it
    // back leaves the object as it is, texts included.
    c().set(object, back.bytes);
    Bytes again(c().size);
    c().get(object, again.bytes);
    t = 0;
    for (const Field& f : c().fields) {
        if (f.kind == Kind::Text) {
            EXPECT_EQ(std::string(again.at<const char*>(f.offset)), texts[t++]) << f.offset;
        } else if (f.kind == Kind::Int32 || f.kind == Kind::Pointer) {
            EXPECT_EQ(std::memcmp(again.bytes + f.offset, back.bytes + f.offset, f.kind == Kind::Int32 ? 4 : 8), 0);
        }
    }

    // Null texts are the empty text; the record of the new object puts back
    // what it held (no foreign pointer stays in an owning field).
    for (const Field& f : c().fields)
        if (f.kind == Kind::Text)
            initial.put(f.offset, static_cast<const char*>(nullptr));
    c().set(object, initial.bytes);
    c().get(object, back.bytes);
    for (const Field& f : c().fields) {
        if (f.kind == Kind::Text) {
            EXPECT_STREQ(back.at<const char*>(f.offset), "") << f.offset;
        } else if (f.kind == Kind::Pointer) {
            EXPECT_EQ(back.at<void*>(f.offset), initial.at<void*>(f.offset)) << f.offset;
        }
    }
    c().destroy(object);
}

INSTANTIATE_TEST_SUITE_P(EveryClass, ComponentRecordTable, ::testing::Range<size_t>(0, classes().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(classes()[info.param].name);
                         });

} // namespace
