/*
 * Tests index descriptions and the ordering of index keys. Metadata objects move from the caller's
 * pointers into a list whose case rule, set at construction, governs both name lookup and the
 * check for duplicates. The comparator test builds two-segment keys by hand and compares them
 * segment by segment, with trailing spaces ignored and NULL sorted lowest.
 */
#include "../Materializer/SortTestHelpers.h"

#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtIndexKey.h"
#include "SQLEngine/DSIExt/DSIExtIndexMetadata.h"
#include "SQLEngine/DSIExt/DSIExtIndexMetadataList.h"
#include "SQLEngine/Materializer/ETIndexComparator.h"

#include <sqlext.h>

using namespace Orvex::SQLEngine;
using namespace Orvex::SQLEngine::Test;
using Orvex::Support::AutoPtr;
using Orvex::Support::AutoVector;
using Orvex::Support::orvex_wstring;

namespace {

// Makes an index without columns, which is enough for the list tests because they look at names
// and positions.
AutoPtr<IIndexMetadata> Index(const std::string& name)
{
    AutoVector<DSIExtIndexColumn> columns;
    return AutoPtr<IIndexMetadata>(new DSIExtIndexMetadata(orvex_wstring(name), INDEX_OTHER, columns));
}

std::string NameAt(const IIndexMetadataList& list, std::uint32_t position)
{
    return list.GetIndexMetadata(position)->GetName().GetAsUTF8();
}

TEST(DSIExtIndexMetadataListTest, CaseRuleGovernsLookupAndDuplicates)
{
    DSIExtIndexMetadataList blind(false);
    AutoPtr<IIndexMetadata> first = Index("IDX_Orders");
    // A successful add takes the object out of the caller's pointer. A refused one, as with the
    // twin below, leaves it with the caller, so nothing is lost when the call throws.
    blind.AddIndexMetadata(first);
    EXPECT_TRUE(first.IsNull());
    ASSERT_NE(nullptr, blind.GetIndexMetadata(orvex_wstring("idx_orders")));
    AutoPtr<IIndexMetadata> twin = Index("idx_ORDERS");
    EXPECT_SE_ERROR(blind.AddIndexMetadata(twin), "InvalidArgument");
    EXPECT_FALSE(twin.IsNull());
    EXPECT_EQ(1u, blind.GetIndexCount());

    DSIExtIndexMetadataList exact(true);
    AutoPtr<IIndexMetadata> a = Index("IDX_Orders");
    AutoPtr<IIndexMetadata> b = Index("idx_ORDERS");
    exact.AddIndexMetadata(a);
    exact.AddIndexMetadata(b);
    EXPECT_EQ(2u, exact.GetIndexCount());
    // With exact case both spellings can be stored, but the all-lower-case name equals neither of
    // them.
    EXPECT_EQ(nullptr, exact.GetIndexMetadata(orvex_wstring("idx_orders")));

    AutoPtr<IIndexMetadata> empty;
    EXPECT_SE_ERROR(exact.AddIndexMetadata(empty), "InvalidArgument");
}

TEST(DSIExtIndexMetadataListTest, AVectorOfTwinsFindsTheFirst)
{
    AutoVector<IIndexMetadata> indexes;
    indexes.push_back(Index("Key").Detach());
    indexes.push_back(Index("KEY").Detach());
    // This constructor takes names that AddIndexMetadata would refuse as duplicates and empties
    // the vector. A lookup by name then yields the entry at position 0.
    DSIExtIndexMetadataList list(indexes, false);
    EXPECT_TRUE(indexes.empty());
    EXPECT_EQ(list.GetIndexMetadata(0u), list.GetIndexMetadata(orvex_wstring("key")));
}

TEST(DSIExtIndexMetadataListTest, RemovingShiftsTheRestAndRefusesBadPositions)
{
    DSIExtIndexMetadataList list(false);
    for (const char* name : {"a", "b", "c"})
    {
        AutoPtr<IIndexMetadata> index = Index(name);
        list.AddIndexMetadata(index);
    }
    EXPECT_SE_ERROR(list.GetIndexMetadata(3u), "InvalidArgument");
    // Removal hands ownership back and closes the gap: once "b" leaves position 1, "c" moves there
    // from position 2.
    AutoPtr<IIndexMetadata> removed = list.RemoveIndexMetadata(1u);
    EXPECT_EQ("b", removed->GetName().GetAsUTF8());
    EXPECT_EQ("c", NameAt(list, 1));
    EXPECT_EQ(2u, list.GetIndexCount());
    // An unknown name gives a null pointer, whereas a position outside the list throws.
    EXPECT_TRUE(list.RemoveIndexMetadata(orvex_wstring("zz")).IsNull());
    EXPECT_EQ(2u, list.GetIndexCount());
    // The list ignores case, so "A" removes "a". That leaves "c" alone at position 0 and makes
    // position 1 invalid.
    EXPECT_EQ("a", list.RemoveIndexMetadata(orvex_wstring("A"))->GetName().GetAsUTF8());
    EXPECT_SE_ERROR(list.RemoveIndexMetadata(1u), "InvalidArgument");
    EXPECT_EQ("c", NameAt(list, 0));
}

TEST(DSIExtIndexMetadataTest, PlainIndexesAreNotUseableAndColumnsForward)
{
    // Stays owned by the test. The index column gets a plain pointer to it, so it is declared
    // first and outlives the index.
    std::unique_ptr<Orvex::DSI::IColumn> tableColumn(Orvex::DSI::Test::MakeColumn(SQL_INTEGER));
    AutoVector<DSIExtIndexColumn> columns;
    columns.push_back(new DSIExtIndexColumn(tableColumn.get(), SORT_UNSPECIFIED));
    DSIExtIndexMetadata index(orvex_wstring("pk"), INDEX_HASHED, columns);
    EXPECT_TRUE(columns.empty());
    EXPECT_FALSE(index.IsUnique());
    EXPECT_FALSE(index.IsPrimaryKey());
    EXPECT_FALSE(index.IsUseable());
    // Conversion throws for a plain index, so callers have to ask IsUseable beforehand.
    EXPECT_SE_ERROR(index.GetAsUseableIndexMetadata(), "InvalidOperation");
    index.SetUnique(true);
    index.SetPrimaryKey(true);
    index.SetType(INDEX_CLUSTERED);
    EXPECT_TRUE(index.IsUnique() && index.IsPrimaryKey());
    EXPECT_EQ(INDEX_CLUSTERED, index.GetType());

    DSIExtIndexColumn* column = index.GetIndexColumns()[0];
    EXPECT_EQ(SORT_UNSPECIFIED, column->GetSortOrder());
    // The same metadata object is returned, not a copy, so changes to the table column show
    // through the index column.
    EXPECT_EQ(tableColumn->GetMetadata(), column->GetMetadata());
    orvex_wstring name;
    column->GetName(name);
    EXPECT_EQ("c", name.GetAsUTF8());
}

// Gives each segment an array of its own, so two keys built from the same vector share no storage.
// Ownership passes to the caller.
unsigned char* Bytes(const std::vector<unsigned char>& bytes)
{
    unsigned char* copy = new unsigned char[bytes.size()];
    std::copy(bytes.begin(), bytes.end(), copy);
    return copy;
}

// A key of (UTF-16LE text, INTEGER) segments; an empty optional is NULL.
std::unique_ptr<DSIExtIndexKey> Key(const std::optional<std::vector<unsigned char>>& text, const OptInt& number)
{
    auto* segments = new std::vector<DSIExtIndexKey::Segment>();
    // NULL is written as a null pointer with length 0. The segment is still added, which keeps the
    // number in second place.
    segments->emplace_back(text ? Bytes(*text) : nullptr, text ? static_cast<std::uint32_t>(text->size()) : 0);
    if (number)
    {
        unsigned char* bytes = new unsigned char[sizeof(std::int32_t)];
        // Stores the integer in the machine's own byte order, as four raw bytes.
        std::memcpy(bytes, &*number, sizeof(std::int32_t));
        segments->emplace_back(bytes, static_cast<std::uint32_t>(sizeof(std::int32_t)));
    }
    else
    {
        segments->emplace_back(nullptr, 0);
    }
    return std::unique_ptr<DSIExtIndexKey>(new DSIExtIndexKey(segments));
}

TEST(ETIndexComparatorTest, TrimsCharacterSegmentsAndPutsNullLowest)
{
    std::unique_ptr<Orvex::DSI::IColumn> text(Orvex::DSI::Test::MakeColumn(SQL_WVARCHAR, 8));
    std::unique_ptr<Orvex::DSI::IColumn> number(Orvex::DSI::Test::MakeColumn(SQL_INTEGER));
    // Set before the comparator is built from this metadata, and matching the two bytes per
    // character used in the keys below.
    text->GetMetadata()->SetEncoding(Orvex::Support::ENC_UTF_16LE);
    DSIExtCustomBehaviorProvider provider;
    provider.InitializeCellComparatorFactory();
    provider.InitializeCollatorFactory();
    ETIndexComparator comparator({text->GetMetadata(), number->GetMetadata()},
        {text->GetColumnMetadata(), number->GetColumnMetadata()}, &provider);
    EXPECT_EQ(2u, comparator.GetCellComparatorCount());

    const std::vector<unsigned char> ab{'a', 0, 'b', 0};
    // The same text followed by two spaces, 8 bytes against 4. Trimming makes the two equal.
    const std::vector<unsigned char> abPadded{'a', 0, 'b', 0, ' ', 0, ' ', 0};
    EXPECT_EQ(0, comparator.Compare(Key(abPadded, 1).get(), Key(ab, 1).get()));
    // The texts are equal after trimming, so the numbers decide: -4 is below 1. Compared as
    // unsigned bytes, -4 would come out higher.
    EXPECT_EQ(-1, comparator.Compare(Key(ab, -4).get(), Key(abPadded, 1).get()));
    // The first segment settles the order: NULL text is below "ab", although 9 is greater than 1.
    EXPECT_EQ(-1, comparator.Compare(Key(std::nullopt, 9).get(), Key(ab, 1).get()));
    EXPECT_EQ(1, comparator.Compare(Key(ab, 1).get(), Key(ab, std::nullopt).get()));
    // Two NULLs count as equal for ordering, unlike in an SQL equality test.
    EXPECT_EQ(0, comparator.Compare(Key(std::nullopt, std::nullopt).get(), Key(std::nullopt, std::nullopt).get()));

    // The type is judged while a comparator is being constructed, so the error comes before any
    // key is compared.
    number->GetMetadata()->SetSqlType(SQL_UNKNOWN_TYPE);
    EXPECT_SE_ERROR(ETIndexComparator({number->GetMetadata()}, {number->GetColumnMetadata()}, &provider),
        "InvalidSqlDataType");
}

} // namespace
