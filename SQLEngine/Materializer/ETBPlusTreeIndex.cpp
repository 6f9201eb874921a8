/*
 * Keeps index keys in a B+ tree whose leaves own the keys and row lists and are chained in
 * ascending order for scans. Insert descends recursively; each level reports a split to the one
 * above, and a split of the root adds a level on top. Seek places the tree's single cursor and
 * returns a row, and Next goes on from there along the chain. The cursor is a position that later
 * insertions don't adjust, so finish inserting before scanning. The comparator has to be set
 * before the second insertion or a seek by key.
 */
#include "SQLEngine/Materializer/ETBPlusTreeIndex.h"

#include "SQLEngine/DSIExt/DSIExtIndexKey.h"
#include "SQLEngine/Materializer/ETIndexComparator.h"
#include "SQLEngine/SEErrorPlace.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* BPLUS_TREE_SOURCE_PATH = "TemporaryTable/Indexes/ETBPlusTreeIndex";
// A full node keeps this many entries and its new sibling takes the rest.
constexpr std::uint16_t SPLIT_POINT = ETBPlusTreeIndex::CAPACITY / 2;
} // namespace

// The key and row slots stay uninitialised; only the first m_count of them may be read or deleted.
ETBPlusTreeIndex::LeafNode::LeafNode(std::uint16_t capacity) : Node(capacity, true), m_next(nullptr)
{
}

ETBPlusTreeIndex::LeafNode::~LeafNode()
{
    for (std::uint16_t i = 0; i < m_count; ++i)
    {
        delete m_keys[i];
        delete m_rows[i];
    }
}

ETBPlusTreeIndex::InnerNode::InnerNode(std::uint16_t capacity) : Node(capacity, false)
{
}

// Deletes the subtrees but not m_keys, which point at keys the leaves own and delete.
ETBPlusTreeIndex::InnerNode::~InnerNode()
{
    for (std::uint16_t i = 0; i < m_count; ++i)
    {
        delete m_children[i];
    }
}

ETBPlusTreeIndex::ETBPlusTreeIndex()
    : m_root(nullptr), m_comparator(nullptr), m_cursorLeaf(nullptr), m_cursorKey(0), m_cursorRow(0)
{
}

// Deleting the root frees the whole tree through the node destructors. Leaves are freed by their
// parents, never through m_next, so none is deleted twice.
ETBPlusTreeIndex::~ETBPlusTreeIndex()
{
    delete m_root;
    delete m_comparator;
}

// Takes ownership and drops the former comparator. Keys already in the tree are not sorted again,
// so a comparator with another order must not be set once there are any.
void ETBPlusTreeIndex::SetKeyComparator(Support::AutoPtr<ETIndexComparator> comparator)
{
    delete m_comparator;
    m_comparator = comparator.Detach();
}

// The first key goes into an empty leaf without being compared, so a missing comparator shows up
// only at the second insertion or at a seek by key.
int ETBPlusTreeIndex::Compare(const DSIExtIndexKey& left, const DSIExtIndexKey& right) const
{
    if (nullptr == m_comparator)
    {
        SE_THROW_INVALID_OPR("Compare", BPLUS_TREE_SOURCE_PATH);
    }
    return m_comparator->Compare(&left, &right);
}

bool ETBPlusTreeIndex::FindInLeaf(const LeafNode* leaf, const DSIExtIndexKey& key, std::uint16_t& position) const
{
    if (0 == leaf->m_count)
    {
        position = 0;
        return false;
    }
    int lo = 0;
    int hi = leaf->m_count - 1;
    // Keys before lo are smaller than the key and those after hi are greater. hi can drop below
    // lo, even to -1, which is why both are signed ints; lo stays a valid index.
    while (lo < hi)
    {
        const int mid = (lo + hi) / 2;
        const int result = Compare(key, *leaf->m_keys[mid]);
        if (result < 0)
        {
            hi = mid - 1;
        }
        else if (0 == result)
        {
            position = static_cast<std::uint16_t>(mid);
            return true;
        }
        else
        {
            lo = mid + 1;
        }
    }
    // The key at lo decides the last step. With keys 10, 20, 30 and key 25, mid is 1 and lo
    // becomes 2; 25 is below 30, so the position is 2. Key 35 ends at the same lo but gets 3, one
    // past the last key.
    const int result = Compare(key, *leaf->m_keys[lo]);
    position = static_cast<std::uint16_t>((result > 0) ? lo + 1 : lo);
    return 0 == result;
}

std::uint16_t ETBPlusTreeIndex::ChooseChild(const InnerNode* inner, const DSIExtIndexKey& key) const
{
    if (inner->m_count <= 2)
    {
        return (Compare(key, *inner->m_keys[0]) >= 0) ? 1 : 0;
    }
    // A node with n children has n - 1 separators, so the last one is at m_count - 2.
    int lo = 0;
    int hi = inner->m_count - 2;
    while (lo < hi)
    {
        const int mid = (lo + hi) / 2;
        const int result = Compare(key, *inner->m_keys[mid]);
        if (result < 0)
        {
            hi = mid - 1;
        }
        else if (0 == result)
        {
            // The separator is the smallest key of the child to its right, so an equal key is
            // found there and not at mid.
            return static_cast<std::uint16_t>(mid + 1);
        }
        else
        {
            lo = mid + 1;
        }
    }
    return static_cast<std::uint16_t>((Compare(key, *inner->m_keys[lo]) >= 0) ? lo + 1 : lo);
}

ETBPlusTreeIndex::LeafNode* ETBPlusTreeIndex::FindLeaf(const DSIExtIndexKey& key) const
{
    Node* node = m_root;
    while (!node->m_isLeaf)
    {
        InnerNode* inner = static_cast<InnerNode*>(node);
        node = inner->m_children[ChooseChild(inner, key)];
    }
    return static_cast<LeafNode*>(node);
}

// Follows the first children down to a leaf, which must hold at least one key. The result belongs
// to that leaf and lives as long as the tree.
const DSIExtIndexKey* ETBPlusTreeIndex::SmallestKey(const Node* node)
{
    while (!node->m_isLeaf)
    {
        node = static_cast<const InnerNode*>(node)->m_children[0];
    }
    return static_cast<const LeafNode*>(node)->m_keys[0];
}

void ETBPlusTreeIndex::Insert(Support::AutoPtr<DSIExtIndexKey> key, std::uint64_t row)
{
    if (key.IsNull())
    {
        SE_THROW_INVALID_ARG(BPLUS_TREE_SOURCE_PATH);
    }
    if (nullptr == m_root)
    {
        LeafNode* leaf = new LeafNode(CAPACITY);
        m_root = leaf;
        // Next without a seek starts at the smallest key: this leaf stays the leftmost.
        m_cursorLeaf = leaf;
        m_cursorKey = 0;
        m_cursorRow = 0;
    }
    // The key is passed down by reference and gives up ownership only in the leaf that stores it.
    // A new first key needs no action here, since no separator lies above the root.
    const InsertOutcome outcome = InsertInto(m_root, key, row);
    if (nullptr != outcome.m_split)
    {
        // The old root and its new sibling become the two children, so all leaves stay at the same
        // depth.
        InnerNode* root = new InnerNode(CAPACITY);
        root->m_children[0] = m_root;
        root->m_children[1] = outcome.m_split;
        root->m_keys[0] = SmallestKey(outcome.m_split);
        root->m_count = 2;
        m_root = root;
    }
}

ETBPlusTreeIndex::InsertOutcome ETBPlusTreeIndex::InsertInto(
    Node* node, Support::AutoPtr<DSIExtIndexKey>& key, std::uint64_t row)
{
    return node->m_isLeaf ? InsertIntoLeaf(static_cast<LeafNode*>(node), key, row)
                          : InsertIntoInner(static_cast<InnerNode*>(node), key, row);
}

// The leaf must have a free slot; callers split a full one first.
void ETBPlusTreeIndex::PutInLeaf(
    LeafNode* leaf, std::uint16_t position, Support::AutoPtr<DSIExtIndexKey>& key, std::uint64_t row)
{
    // Allocated before anything moves: if this throws, the leaf is unchanged and the key still has
    // its owner.
    RowList* rows = new RowList(1, row);
    for (std::uint16_t i = leaf->m_count; i > position; --i)
    {
        leaf->m_keys[i] = leaf->m_keys[i - 1];
        leaf->m_rows[i] = leaf->m_rows[i - 1];
    }
    leaf->m_keys[position] = key.Detach();
    leaf->m_rows[position] = rows;
    ++leaf->m_count;
}

ETBPlusTreeIndex::InsertOutcome ETBPlusTreeIndex::InsertIntoLeaf(
    LeafNode* leaf, Support::AutoPtr<DSIExtIndexKey>& key, std::uint64_t row)
{
    InsertOutcome outcome{nullptr, false};
    std::uint16_t position = 0;
    // An equal key is already stored, so just the row is added. This comes before the split check
    // because a full leaf can still take another row for a key it has.
    if (FindInLeaf(leaf, *key, position))
    {
        leaf->m_rows[position]->push_back(row);
        key.Attach(nullptr);
        return outcome;
    }
    if (CAPACITY == leaf->m_count)
    {
        LeafNode* sibling = new LeafNode(CAPACITY);
        for (std::uint16_t i = SPLIT_POINT; i < CAPACITY; ++i)
        {
            sibling->m_keys[i - SPLIT_POINT] = leaf->m_keys[i];
            sibling->m_rows[i - SPLIT_POINT] = leaf->m_rows[i];
        }
        sibling->m_count = CAPACITY - SPLIT_POINT;
        leaf->m_count = SPLIT_POINT;
        // The sibling must take over the old successor before the leaf points to the sibling, or
        // the rest of the chain would be lost.
        sibling->m_next = leaf->m_next;
        leaf->m_next = sibling;
        outcome.m_split = sibling;
        // With 24 keys, 12 stay and 12 move. Position 15 becomes 3 in the sibling; position 12
        // becomes 0, and the parent still gets the right separator because it reads the sibling's
        // smallest key after the insertion.
        if (position >= SPLIT_POINT)
        {
            PutInLeaf(sibling, static_cast<std::uint16_t>(position - SPLIT_POINT), key, row);
            return outcome;
        }
    }
    PutInLeaf(leaf, position, key, row);
    outcome.m_newFirstKey = (0 == position);
    return outcome;
}

// Position must be at least 1, as the new child gets the separator to its left, and the node must
// have a free slot. Inserting at 1 into children A, C with separator c gives A, B, C with
// separators b, c.
void ETBPlusTreeIndex::PutChild(InnerNode* inner, std::uint16_t position, Node* child)
{
    for (std::uint16_t i = inner->m_count; i > position; --i)
    {
        inner->m_children[i] = inner->m_children[i - 1];
        inner->m_keys[i - 1] = inner->m_keys[i - 2];
    }
    inner->m_children[position] = child;
    inner->m_keys[position - 1] = SmallestKey(child);
    ++inner->m_count;
}

ETBPlusTreeIndex::InsertOutcome ETBPlusTreeIndex::InsertIntoInner(
    InnerNode* inner, Support::AutoPtr<DSIExtIndexKey>& key, std::uint64_t row)
{
    InsertOutcome outcome{nullptr, false};
    const std::uint16_t child = ChooseChild(inner, *key);
    const InsertOutcome below = InsertInto(inner->m_children[child], key, row);
    if (below.m_newFirstKey)
    {
        if (child > 0)
        {
            inner->m_keys[child - 1] = SmallestKey(inner->m_children[child]);
        }
        else
        {
            outcome.m_newFirstKey = true;
        }
    }
    if (nullptr == below.m_split)
    {
        return outcome;
    }
    InnerNode* target = inner;
    // A split puts the new node directly to the right of the child that was descended into.
    std::uint16_t position = static_cast<std::uint16_t>(child + 1);
    if (CAPACITY == inner->m_count)
    {
        InnerNode* sibling = new InnerNode(CAPACITY);
        for (std::uint16_t i = SPLIT_POINT; i < CAPACITY; ++i)
        {
            sibling->m_children[i - SPLIT_POINT] = inner->m_children[i];
        }
        // The separator at SPLIT_POINT - 1 is not copied: it is the smallest key of the sibling's
        // first child, which inside the sibling needs none. The level above reads it again through
        // SmallestKey.
        for (std::uint16_t i = SPLIT_POINT; i < CAPACITY - 1; ++i)
        {
            sibling->m_keys[i - SPLIT_POINT] = inner->m_keys[i];
        }
        sibling->m_count = CAPACITY - SPLIT_POINT;
        inner->m_count = SPLIT_POINT;
        outcome.m_split = sibling;
        // m_count is already halved to 12 here. Child 14 is now the sibling's child 2, so its new
        // neighbour goes to position 3; child 11 stays, and its neighbour is appended to this
        // node.
        if (child >= inner->m_count)
        {
            target = sibling;
            position = static_cast<std::uint16_t>(child - inner->m_count + 1);
        }
    }
    PutChild(target, position, below.m_split);
    return outcome;
}

bool ETBPlusTreeIndex::PlaceCursor(LeafNode* leaf, std::uint16_t keyPosition, std::uint64_t& row)
{
    m_cursorLeaf = leaf;
    m_cursorKey = keyPosition;
    row = (*leaf->m_rows[keyPosition])[0];
    // Row 0 is handed out here, so Next continues with the second row of the key.
    m_cursorRow = 1;
    return true;
}

// Does not stop where the sought key ends. After an equal seek on a key with rows 7 and 9, which
// returned 7, Next gives 9 and then the first row of the following key.
bool ETBPlusTreeIndex::Next(std::uint64_t& row)
{
    if ((nullptr == m_root) || (nullptr == m_cursorLeaf) || (m_cursorKey >= m_cursorLeaf->m_count))
    {
        return false;
    }
    const RowList& rows = *m_cursorLeaf->m_rows[m_cursorKey];
    if (m_cursorRow < rows.size())
    {
        row = rows[m_cursorRow++];
        return true;
    }
    if (m_cursorKey + 1 < m_cursorLeaf->m_count)
    {
        return PlaceCursor(m_cursorLeaf, static_cast<std::uint16_t>(m_cursorKey + 1), row);
    }
    if (nullptr == m_cursorLeaf->m_next)
    {
        // At the end of the chain: every later Next finds nothing too.
        m_cursorKey = m_cursorLeaf->m_count;
        return false;
    }
    return PlaceCursor(m_cursorLeaf->m_next, 0, row);
}

bool ETBPlusTreeIndex::SeekGreater(LeafNode* leaf, std::uint16_t position, std::uint64_t& row)
{
    // The key may fall between two leaves. With leaves 10, 20 and 30, 40, a seek greater than 25
    // descends left and gets position 2, past the end, so the answer is the next leaf's first key,
    // 30.
    if (position >= leaf->m_count)
    {
        leaf = leaf->m_next;
        position = 0;
    }
    if (nullptr == leaf)
    {
        m_cursorLeaf = nullptr;
        return false;
    }
    return PlaceCursor(leaf, position, row);
}

bool ETBPlusTreeIndex::Seek(const DSIExtIndexKey& key, DSIExtSeekType type, std::uint64_t& row)
{
    if (nullptr == m_root)
    {
        return false;
    }
    switch (type)
    {
        case DSIEXT_SEEK_FIRST:
        {
            Node* node = m_root;
            while (!node->m_isLeaf)
            {
                node = static_cast<InnerNode*>(node)->m_children[0];
            }
            return PlaceCursor(static_cast<LeafNode*>(node), 0, row);
        }
        case DSIEXT_SEEK_FIRST_NOT_NULL:
        {
            // Without a comparator the key has no segments, and the nested seek then throws in
            // Compare.
            const std::size_t segments = (nullptr == m_comparator) ? 0 : m_comparator->GetCellComparatorCount();
            DSIExtIndexKey allNull(new std::vector<DSIExtIndexKey::Segment>(segments, DSIExtIndexKey::Segment(nullptr, 0)));
            return Seek(allNull, DSIEXT_SEEK_GREATER, row);
        }
        case DSIEXT_SEEK_LAST:
        {
            Node* node = m_root;
            while (!node->m_isLeaf)
            {
                const InnerNode* inner = static_cast<InnerNode*>(node);
                node = inner->m_children[inner->m_count - 1];
            }
            LeafNode* leaf = static_cast<LeafNode*>(node);
            m_cursorLeaf = leaf;
            m_cursorKey = static_cast<std::uint16_t>(leaf->m_count - 1);
            const RowList& rows = *leaf->m_rows[m_cursorKey];
            row = rows.back();
            // Set past the last row, so a following Next finds nothing.
            m_cursorRow = rows.size();
            return true;
        }
        case DSIEXT_SEEK_EQUAL:
        case DSIEXT_SEEK_GREATER:
        case DSIEXT_SEEK_GREATER_EQUAL:
        {
            LeafNode* leaf = FindLeaf(key);
            m_cursorLeaf = leaf;
            m_cursorRow = 0;
            std::uint16_t position = 0;
            const bool found = FindInLeaf(leaf, key, position);
            if (DSIEXT_SEEK_EQUAL == type)
            {
                if (!found)
                {
                    m_cursorLeaf = nullptr;
                    return false;
                }
                return PlaceCursor(leaf, position, row);
            }
            if (found && (DSIEXT_SEEK_GREATER_EQUAL == type))
            {
                return PlaceCursor(leaf, position, row);
            }
            // A found key is skipped; otherwise position already names the first greater key, if
            // this leaf has one.
            return SeekGreater(leaf, static_cast<std::uint16_t>(found ? position + 1 : position), row);
        }
        default:
            return false;
    }
}

} // namespace SQLEngine
} // namespace Orvex
