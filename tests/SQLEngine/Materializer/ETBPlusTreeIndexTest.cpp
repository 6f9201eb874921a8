// The B+ tree against a std::multimap oracle over seeded key orders, with a structural invariant
// check, and every seek type at leaf edges and on NULL keys.

#include "../../DSI/TemporaryTable/StorageTestHelpers.h"

#include "DSI/IColumn.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtIndexKey.h"
#include "SQLEngine/Materializer/ETBPlusTreeIndex.h"
#include "SQLEngine/Materializer/ETIndexComparator.h"
#include "SQLEngine/Materializer/ETTemporaryIndexFactory.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Orvex {
namespace SQLEngine {

// Walks a tree's nodes to check what its operations cannot show.
class ETBPlusTreeIndexInspector
{
public:
    // Empty when the tree holds its invariants, else the first broken one.
    static std::string Check(const ETBPlusTreeIndex& index)
    {
        if (nullptr == index.m_root)
        {
            return "";
        }
        // CheckNode visits children from left to right, so this list holds the leaves in tree
        // order, to be compared with the m_next chain below.
        std::vector<const ETBPlusTreeIndex::LeafNode*> leaves;
        int leafDepth = -1;
        std::string problem = CheckNode(index, index.m_root, true, 0, leafDepth, leaves);
        if (!problem.empty())
        {
            return problem;
        }
        for (std::size_t i = 0; i < leaves.size(); ++i)
        {
            // Each leaf must point at its right neighbour and the last one at nothing, or a scan
            // would skip rows or run on past the end.
            const ETBPlusTreeIndex::LeafNode* expected = (i + 1 < leaves.size()) ? leaves[i + 1] : nullptr;
            if (leaves[i]->m_next != expected)
            {
                return "leaf chain does not follow the tree order";
            }
            // Each leaf is already known to ascend, so comparing the last key of one with the
            // first of the next makes the whole order strict. With two or more leaves none is the
            // root, and the half-full check has made sure that each has keys.
            if ((i + 1 < leaves.size()) &&
                (index.Compare(*leaves[i]->m_keys[leaves[i]->m_count - 1], *leaves[i + 1]->m_keys[0]) >= 0))
            {
                return "leaves overlap";
            }
        }
        return "";
    }

    // The key counts of the leaves, left to right, and the number of levels.
    static std::vector<int> LeafSizes(const ETBPlusTreeIndex& index, int& levels)
    {
        // Goes down the first children to the leftmost leaf, counting a level per node, then
        // follows the chain. An empty index gives no sizes and 0 levels.
        std::vector<int> sizes;
        levels = 0;
        const ETBPlusTreeIndex::Node* node = index.m_root;
        while (nullptr != node)
        {
            ++levels;
            if (node->m_isLeaf)
            {
                break;
            }
            node = static_cast<const ETBPlusTreeIndex::InnerNode*>(node)->m_children[0];
        }
        for (const ETBPlusTreeIndex::LeafNode* leaf = static_cast<const ETBPlusTreeIndex::LeafNode*>(node);
             nullptr != leaf; leaf = leaf->m_next)
        {
            sizes.push_back(leaf->m_count);
        }
        return sizes;
    }

    // The cast is not checked, so the root must already be an inner node, which takes at least one
    // split. A node with n children has n - 1 keys, so position must stay below n - 1.
    static const DSIExtIndexKey* RootKey(const ETBPlusTreeIndex& index, int position)
    {
        return static_cast<const ETBPlusTreeIndex::InnerNode*>(index.m_root)->m_keys[position];
    }

private:
    // Returns the first broken invariant met in a depth-first walk. leafDepth and leaves are
    // shared by the whole recursion: the first leaf reached sets the depth and every later one
    // must match it.
    static std::string CheckNode(const ETBPlusTreeIndex& index, const ETBPlusTreeIndex::Node* node, bool isRoot,
        int depth, int& leafDepth, std::vector<const ETBPlusTreeIndex::LeafNode*>& leaves)
    {
        if ((ETBPlusTreeIndex::CAPACITY != node->m_capacity) || (node->m_count > node->m_capacity))
        {
            return "node over its capacity";
        }
        // Nothing is ever removed and a split leaves both halves half full.
        if (!isRoot && (node->m_count < ETBPlusTreeIndex::CAPACITY / 2))
        {
            return "node under half full";
        }
        if (node->m_isLeaf)
        {
            const auto* leaf = static_cast<const ETBPlusTreeIndex::LeafNode*>(node);
            if (leafDepth >= 0 && leafDepth != depth)
            {
                return "leaves at different depths";
            }
            leafDepth = depth;
            for (std::uint16_t i = 1; i < leaf->m_count; ++i)
            {
                if (index.Compare(*leaf->m_keys[i - 1], *leaf->m_keys[i]) >= 0)
                {
                    return "leaf keys not strictly ascending";
                }
            }
            for (std::uint16_t i = 0; i < leaf->m_count; ++i)
            {
                // Rows sit at the same position as their key: a key inserted many times has one
                // entry with a list of row numbers.
                if (leaf->m_rows[i]->empty())
                {
                    return "key without rows";
                }
            }
            leaves.push_back(leaf);
            return "";
        }
        const auto* inner = static_cast<const ETBPlusTreeIndex::InnerNode*>(node);
        // The root is exempt from the half-full check, so this is what catches a root with a
        // single child.
        if (inner->m_count < 2)
        {
            return "inner node with one child";
        }
        for (std::uint16_t i = 0; i + 1 < inner->m_count; ++i)
        {
            // This compares addresses, not values: the inner key must be the very object
            // SmallestKey finds under the next child, and an equal copy would fail. Key i stands
            // between children i and i + 1.
            if (inner->m_keys[i] != ETBPlusTreeIndex::SmallestKey(inner->m_children[i + 1]))
            {
                return "inner key is not the smallest key of its right subtree";
            }
        }
        for (std::uint16_t i = 0; i < inner->m_count; ++i)
        {
            std::string problem = CheckNode(index, inner->m_children[i], false, depth + 1, leafDepth, leaves);
            if (!problem.empty())
            {
                return problem;
            }
        }
        return "";
    }
};

} // namespace SQLEngine
} // namespace Orvex

namespace {

using namespace Orvex::SQLEngine;
using Orvex::Support::AutoPtr;
typedef std::optional<std::int32_t> OptKey;

// Integer keys of one segment, NULL lowest, as the oracle orders them.
struct OracleKey
{
    OptKey m_value;
    // Two NULLs are equivalent, as neither is less than the other, so the multimap groups NULL
    // rows like the rows of any other repeated key.
    bool operator<(const OracleKey& other) const
    {
        if (m_value.has_value() != other.m_value.has_value())
        {
            return !m_value.has_value();
        }
        return m_value.has_value() && (*m_value < *other.m_value);
    }
};

// Each value becomes a four-byte segment in the machine's byte order, and NULL a segment with no
// buffer and length 0.
AutoPtr<DSIExtIndexKey> MakeKey(const std::vector<OptKey>& values)
{
    auto* segments = new std::vector<DSIExtIndexKey::Segment>();
    for (const OptKey& value : values)
    {
        if (!value)
        {
            segments->emplace_back(nullptr, 0);
            continue;
        }
        unsigned char* bytes = new unsigned char[sizeof(std::int32_t)];
        std::memcpy(bytes, &*value, sizeof(std::int32_t));
        segments->emplace_back(bytes, static_cast<std::uint32_t>(sizeof(std::int32_t)));
    }
    return AutoPtr<DSIExtIndexKey>(new DSIExtIndexKey(segments));
}

AutoPtr<DSIExtIndexKey> MakeKey(OptKey value)
{
    return MakeKey(std::vector<OptKey>{value});
}

// An index of `segments` integer key columns.
class IndexFixture
{
public:
    explicit IndexFixture(std::size_t segments = 1)
    {
        m_provider.InitializeCellComparatorFactory();
        m_provider.InitializeCollatorFactory();
        std::vector<Orvex::Support::SqlTypeMetadata*> types;
        std::vector<Orvex::DSI::DSIColumnMetadata*> columns;
        for (std::size_t i = 0; i < segments; ++i)
        {
            m_columns.emplace_back(Orvex::DSI::Test::MakeColumn(SQL_INTEGER));
            types.push_back(m_columns.back()->GetMetadata());
            columns.push_back(m_columns.back()->GetColumnMetadata());
        }
        AutoPtr<ITemporaryIndex> made = ETTemporaryIndexFactory::CreateIndexImpl();
        // The factory returns the interface, but the inspector needs the concrete tree, so this
        // cast relies on the factory making an ETBPlusTreeIndex. The comparator then has to be set
        // before the first insert, which needs it to order keys.
        m_index.reset(static_cast<ETBPlusTreeIndex*>(made.Detach()));
        m_index->SetKeyComparator(AutoPtr<ETIndexComparator>(new ETIndexComparator(types, columns, &m_provider)));
    }

    ETBPlusTreeIndex& Index() { return *m_index; }

    // Every remaining row Next gives.
    std::vector<std::uint64_t> Rest()
    {
        // Uses up the cursor: after a successful Seek it returns the rows behind the one found,
        // and on an index not yet read all of them.
        std::vector<std::uint64_t> rows;
        std::uint64_t row = 0;
        while (m_index->Next(row))
        {
            rows.push_back(row);
        }
        return rows;
    }

private:
    // The order of these members matters on destruction: the index goes first, then the columns,
    // then the provider, so the pointers given to the comparator stay valid as long as the index
    // lives.
    DSIExtCustomBehaviorProvider m_provider;
    std::vector<std::unique_ptr<Orvex::DSI::IColumn>> m_columns;
    std::unique_ptr<ETBPlusTreeIndex> m_index;
};

enum class KeyOrder
{
    Ascending,
    Descending,
    Random,
    DuplicateHeavy,
    WithNulls
};

struct OracleCase
{
    const char* m_name;
    KeyOrder m_order;
    int m_count;
};

std::vector<OptKey> MakeKeys(const OracleCase& c)
{
    // The seed is fixed for each order, so runs repeat. OneLeaf uses the same order as Random and
    // so gets the first 24 of its keys.
    std::mt19937 random(20261219u + static_cast<unsigned>(c.m_order));
    std::vector<OptKey> keys;
    for (int i = 0; i < c.m_count; ++i)
    {
        // Keys are doubled to stay even, so an odd probe falls between two keys or beyond the
        // ends. DuplicateHeavy has only seven values, 0 to 12, and WithNulls makes about one key
        // in five NULL.
        switch (c.m_order)
        {
            case KeyOrder::Ascending:
                keys.emplace_back(i * 2);
                break;
            case KeyOrder::Descending:
                keys.emplace_back((c.m_count - i) * 2);
                break;
            case KeyOrder::Random:
                keys.emplace_back(static_cast<std::int32_t>(random() % 100000) * 2);
                break;
            case KeyOrder::DuplicateHeavy:
                keys.emplace_back(static_cast<std::int32_t>(random() % 7) * 2);
                break;
            case KeyOrder::WithNulls:
            default:
                keys.push_back((0 == random() % 5) ? OptKey() : OptKey(static_cast<std::int32_t>(random() % 300) * 2));
                break;
        }
    }
    return keys;
}

class ETBPlusTreeOracleTest : public ::testing::TestWithParam<OracleCase>
{
};

// The oracle's rows from the first entry not below `from` (or above, when `strictly`).
std::vector<std::uint64_t> OracleFrom(const std::multimap<OracleKey, std::uint64_t>& oracle, OptKey from, bool strictly)
{
    // upper_bound passes over all rows equal to `from`, so NULL with `strictly` leaves just the
    // rows that have a value, while NULL without it gives everything.
    auto it = strictly ? oracle.upper_bound(OracleKey{from}) : oracle.lower_bound(OracleKey{from});
    std::vector<std::uint64_t> rows;
    for (; it != oracle.end(); ++it)
    {
        rows.push_back(it->second);
    }
    return rows;
}

TEST_P(ETBPlusTreeOracleTest, IteratesAndSeeksAsTheOracle)
{
    IndexFixture fixture;
    ETBPlusTreeIndex& index = fixture.Index();
    std::multimap<OracleKey, std::uint64_t> oracle;
    const std::vector<OptKey> keys = MakeKeys(GetParam());
    for (std::size_t row = 0; row < keys.size(); ++row)
    {
        index.Insert(MakeKey(keys[row]), row);
        // std::multimap puts a new entry after its equals, so the oracle keeps insertion order
        // among duplicate keys, as the index must.
        oracle.emplace(OracleKey{keys[row]}, row);
    }
    ASSERT_EQ("", ETBPlusTreeIndexInspector::Check(index));

    // Without a seek, Next walks everything from the smallest key; equal keys in insertion order.
    EXPECT_EQ(OracleFrom(oracle, OptKey(), false), fixture.Rest());

    std::vector<OptKey> probes{OptKey()};
    // The range passes both ends, as the largest possible key is 199998. Large cases step by 997,
    // which is odd, so their 201 probes alternate between even and odd values; the small cases try
    // all 200005.
    for (std::int32_t value = -2; value <= 200002; value += (GetParam().m_count > 2000 ? 997 : 1))
    {
        probes.emplace_back(value);
    }
    for (const OptKey& key : keys)
    {
        probes.push_back(key);
    }
    for (std::size_t p = 0; p < probes.size(); ++p)
    {
        const OptKey& probe = probes[p];
        // The whole remaining scan is compared for some probes only: each costs a pass.
        const bool wholeScan = (0 == p % 97);
        AutoPtr<DSIExtIndexKey> key = MakeKey(probe);
        std::uint64_t row = 0;
        // These two limits frame the rows equal to the probe. The first is the expected answer for
        // GREATER_EQUAL and EQUAL, the second for GREATER, and when they meet the key is absent.
        const auto atOrAfter = oracle.lower_bound(OracleKey{probe});
        const auto after = oracle.upper_bound(OracleKey{probe});

        ASSERT_EQ(oracle.end() != atOrAfter, index.Seek(*key, DSIEXT_SEEK_GREATER_EQUAL, row));
        if (oracle.end() != atOrAfter)
        {
            ASSERT_EQ(atOrAfter->second, row);
            if (wholeScan)
            {
                std::vector<std::uint64_t> got{row};
                const std::vector<std::uint64_t> rest = fixture.Rest();
                got.insert(got.end(), rest.begin(), rest.end());
                ASSERT_EQ(OracleFrom(oracle, probe, false), got);
            }
        }
        ASSERT_EQ(oracle.end() != after, index.Seek(*key, DSIEXT_SEEK_GREATER, row));
        if (oracle.end() != after)
        {
            ASSERT_EQ(after->second, row);
        }
        ASSERT_EQ(atOrAfter != after, index.Seek(*key, DSIEXT_SEEK_EQUAL, row));
        if (atOrAfter == after)
        {
            // A failed equality seek leaves no cursor.
            ASSERT_FALSE(index.Next(row));
            continue;
        }
        ASSERT_EQ(atOrAfter->second, row);
        // The key's other rows follow in insertion order, then the next key's first row.
        for (auto expected = std::next(atOrAfter); expected != after; ++expected)
        {
            ASSERT_TRUE(index.Next(row));
            ASSERT_EQ(expected->second, row);
        }
        // An equality seek places the cursor but does not confine it to the key, so Next goes on
        // to the following key or reports the end.
        ASSERT_EQ(oracle.end() != after, index.Next(row));
        if (oracle.end() != after)
        {
            ASSERT_EQ(after->second, row);
        }
    }

    std::uint64_t row = 0;
    ASSERT_TRUE(index.Seek(*MakeKey(OptKey()), DSIEXT_SEEK_FIRST, row));
    EXPECT_EQ(oracle.begin()->second, row);
    // LAST lands on the last inserted row of the largest key, not on that key's first row, so
    // nothing is left to scan.
    ASSERT_TRUE(index.Seek(*MakeKey(OptKey()), DSIEXT_SEEK_LAST, row));
    EXPECT_EQ(std::prev(oracle.end())->second, row);
    EXPECT_TRUE(fixture.Rest().empty());
    const std::vector<std::uint64_t> notNull = OracleFrom(oracle, OptKey(), true);
    // The key 5 is odd and so is not stored, yet the first row with a value is expected: the key
    // passed in does not matter for this seek type.
    ASSERT_EQ(!notNull.empty(), index.Seek(*MakeKey(OptKey(5)), DSIEXT_SEEK_FIRST_NOT_NULL, row));
    if (!notNull.empty())
    {
        EXPECT_EQ(notNull.front(), row);
    }
}

// A leaf takes 24 keys, so OneLeaf cannot split. In TwoLevels, with 12 keys left behind by each
// split, 300 ascending keys make 23 leaves of 12 and a last one of 24.
INSTANTIATE_TEST_SUITE_P(KeyOrders, ETBPlusTreeOracleTest,
    ::testing::Values(OracleCase{"Ascending", KeyOrder::Ascending, 5000},
        OracleCase{"Descending", KeyOrder::Descending, 5000}, OracleCase{"Random", KeyOrder::Random, 20000},
        OracleCase{"DuplicateHeavy", KeyOrder::DuplicateHeavy, 3000}, OracleCase{"WithNulls", KeyOrder::WithNulls, 4000},
        OracleCase{"OneLeaf", KeyOrder::Random, 24}, OracleCase{"TwoLevels", KeyOrder::Ascending, 300}),
    [](const ::testing::TestParamInfo<OracleCase>& info) { return std::string(info.param.m_name); });

TEST(ETBPlusTreeIndexTest, TwentyFifthAscendingKeySplitsTheRootLeafTwelveAndThirteen)
{
    IndexFixture fixture;
    for (std::int32_t value = 1; value <= 24; ++value)
    {
        fixture.Index().Insert(MakeKey(value), static_cast<std::uint64_t>(value));
    }
    int levels = 0;
    EXPECT_EQ(std::vector<int>{24}, ETBPlusTreeIndexInspector::LeafSizes(fixture.Index(), levels));
    EXPECT_EQ(1, levels);
    // Key 25 finds the leaf full. The split leaves 1 to 12 on the left and 13 to 25 on the right,
    // and the root's only key is the smallest on the right, 13.
    fixture.Index().Insert(MakeKey(25), 25);
    EXPECT_EQ((std::vector<int>{12, 13}), ETBPlusTreeIndexInspector::LeafSizes(fixture.Index(), levels));
    EXPECT_EQ(2, levels);
    std::int32_t rootKey = 0;
    std::memcpy(&rootKey, ETBPlusTreeIndexInspector::RootKey(fixture.Index(), 0)->GetSegment(0).first, sizeof(rootKey));
    EXPECT_EQ(13, rootKey);
}

TEST(ETBPlusTreeIndexTest, ThreeDistinctKeysHoldAThousandRowsInInsertionOrder)
{
    IndexFixture fixture;
    std::vector<std::vector<std::uint64_t>> byKey(3);
    for (std::uint64_t row = 0; row < 1000; ++row)
    {
        // Since 7 leaves remainder 1 on division by 3, this equals row % 3 and the keys cycle
        // through 0, 1, 2. Key 0 gets 334 rows and the other two 333 each.
        const std::int32_t value = static_cast<std::int32_t>((row * 7) % 3);
        fixture.Index().Insert(MakeKey(value), row);
        byKey[value].push_back(row);
    }
    int levels = 0;
    EXPECT_EQ(std::vector<int>{3}, ETBPlusTreeIndexInspector::LeafSizes(fixture.Index(), levels));
    std::vector<std::uint64_t> expected;
    for (const auto& rows : byKey)
    {
        expected.insert(expected.end(), rows.begin(), rows.end());
    }
    EXPECT_EQ(expected, fixture.Rest());
}

// Seeks at the edges of the leaves: keys 0, 2, ..., 98 fill several leaves.
TEST(ETBPlusTreeIndexTest, SeeksAtLeafEdges)
{
    IndexFixture fixture;
    for (std::int32_t value = 0; value < 50; ++value)
    {
        // Row n has key 2n, so the expected rows follow from the leaf sizes: the second leaf
        // starts with row sizes[0].
        fixture.Index().Insert(MakeKey(value * 2), static_cast<std::uint64_t>(value));
    }
    int levels = 0;
    const std::vector<int> sizes = ETBPlusTreeIndexInspector::LeafSizes(fixture.Index(), levels);
    ASSERT_GE(sizes.size(), 3u);
    // The last key of the first leaf and the first key of the second.
    const std::int32_t lastOfFirst = (sizes[0] - 1) * 2;
    // With 12 keys in the first leaf these are 22 and 24, and the probe 23 falls in the gap, where
    // the answer lies in the next leaf.
    const std::int32_t firstOfSecond = sizes[0] * 2;

    struct SeekCase
    {
        const char* m_name;
        OptKey m_key;
        DSIExtSeekType m_type;
        std::optional<std::uint64_t> m_row;
    };
    // An m_row without a value means that the seek must fail. The NULL cases rest on NULL sorting
    // below every integer and on none being stored: greater gives row 0, equal gives nothing.
    const std::vector<SeekCase> cases{
        {"between two leaves, greater", lastOfFirst + 1, DSIEXT_SEEK_GREATER, sizes[0]},
        {"between two leaves, greater or equal", lastOfFirst + 1, DSIEXT_SEEK_GREATER_EQUAL, sizes[0]},
        {"last of a leaf, greater", lastOfFirst, DSIEXT_SEEK_GREATER, sizes[0]},
        {"last of a leaf, greater or equal", lastOfFirst, DSIEXT_SEEK_GREATER_EQUAL, sizes[0] - 1},
        {"first of a leaf, equal", firstOfSecond, DSIEXT_SEEK_EQUAL, sizes[0]},
        {"between two leaves, equal", lastOfFirst + 1, DSIEXT_SEEK_EQUAL, std::nullopt},
        {"last key, greater", 98, DSIEXT_SEEK_GREATER, std::nullopt},
        {"past the last key, greater or equal", 99, DSIEXT_SEEK_GREATER_EQUAL, std::nullopt},
        {"before the first key, greater", -5, DSIEXT_SEEK_GREATER, 0},
        {"NULL, greater", OptKey(), DSIEXT_SEEK_GREATER, 0},
        {"NULL, equal", OptKey(), DSIEXT_SEEK_EQUAL, std::nullopt},
        {"unknown type", 10, DSIExtSeekType(6), std::nullopt},
    };
    for (const SeekCase& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // No stored row has this number, so a seek that succeeds without setting row is caught.
        std::uint64_t row = 12345;
        ASSERT_EQ(c.m_row.has_value(), fixture.Index().Seek(*MakeKey(c.m_key), c.m_type, row));
        if (c.m_row)
        {
            EXPECT_EQ(*c.m_row, row);
            // The scan goes on into the following leaves.
            const std::vector<std::uint64_t> rest = fixture.Rest();
            // Rows run from 0 to 49 in key order, so a hit on row 12 leaves 37.
            EXPECT_EQ(49u - *c.m_row, rest.size());
        }
    }
}

TEST(ETBPlusTreeIndexTest, NullKeysComeFirstAndFirstNotNullSkipsThem)
{
    IndexFixture fixture(2);
    fixture.Index().Insert(MakeKey({OptKey(), OptKey(1)}), 0);
    fixture.Index().Insert(MakeKey({OptKey(4), OptKey()}), 1);
    fixture.Index().Insert(MakeKey({OptKey(), OptKey()}), 2);
    fixture.Index().Insert(MakeKey({OptKey(4), OptKey(0)}), 3);
    fixture.Index().Insert(MakeKey({OptKey(), OptKey()}), 4);
    // Segments compare from left to right with NULL lowest: (NULL, NULL) holds rows 2 and 4, then
    // come (NULL, 1), (4, NULL) and (4, 0).
    EXPECT_EQ((std::vector<std::uint64_t>{2, 4, 0, 1, 3}), fixture.Rest());

    std::uint64_t row = 0;
    // Greater than the all-NULL key: a key NULL in its first segment only is past it.
    ASSERT_TRUE(fixture.Index().Seek(*MakeKey({OptKey(9), OptKey(9)}), DSIEXT_SEEK_FIRST_NOT_NULL, row));
    EXPECT_EQ(0u, row);
    ASSERT_TRUE(fixture.Index().Seek(*MakeKey({OptKey(), OptKey()}), DSIEXT_SEEK_EQUAL, row));
    EXPECT_EQ(2u, row);
    EXPECT_EQ((std::vector<std::uint64_t>{4, 0, 1, 3}), fixture.Rest());
    ASSERT_TRUE(fixture.Index().Seek(*MakeKey({OptKey(4), OptKey()}), DSIEXT_SEEK_GREATER, row));
    EXPECT_EQ(3u, row);
}

// Row stores count rows in 64 bits: row numbers past 32 bits come back whole from every path.
TEST(ETBPlusTreeIndexTest, RowNumbersPastThirtyTwoBits)
{
    IndexFixture fixture;
    // This is 4294967301; cut to 32 bits it would come back as 5.
    const std::uint64_t big = (std::uint64_t(1) << 32) + 5;
    fixture.Index().Insert(MakeKey(2), big);
    fixture.Index().Insert(MakeKey(1), big + 1);
    fixture.Index().Insert(MakeKey(2), big + 2);
    std::uint64_t row = 0;
    ASSERT_TRUE(fixture.Index().Seek(*MakeKey(2), DSIEXT_SEEK_EQUAL, row));
    EXPECT_EQ(big, row);
    EXPECT_EQ((std::vector<std::uint64_t>{big + 2}), fixture.Rest());
    ASSERT_TRUE(fixture.Index().Seek(*MakeKey(1), DSIEXT_SEEK_FIRST, row));
    EXPECT_EQ(big + 1, row);
    ASSERT_TRUE(fixture.Index().Seek(*MakeKey(1), DSIEXT_SEEK_LAST, row));
    EXPECT_EQ(big + 2, row);
}

TEST(ETBPlusTreeIndexTest, EmptyIndexFindsNothing)
{
    IndexFixture fixture;
    std::uint64_t row = 0;
    // Types 0 to 5 stop just below the 6 that SeeksAtLeafEdges uses as an unknown type. With
    // nothing stored each of them must fail, and Next has no row to give either.
    for (int type = 0; type <= 5; ++type)
    {
        EXPECT_FALSE(fixture.Index().Seek(*MakeKey(1), DSIExtSeekType(type), row)) << type;
    }
    EXPECT_FALSE(fixture.Index().Next(row));
}

} // namespace
