#pragma once

#include "SQLEngine/Materializer/ITemporaryIndex.h"

#include <cstdint>
#include <vector>

namespace Orvex {
namespace SQLEngine {

class ETBPlusTreeIndexInspector;

// An in-memory B+ tree from index keys to row numbers. Keys that compare equal share one row
// list, kept in insertion order, so repeated join keys cost one key; inner nodes point at the
// leaves' keys instead of copying them. Nothing is ever removed: a key, once in a leaf, stays
// where inner nodes may point at it.
class ETBPlusTreeIndex : public ITemporaryIndex
{
public:
    // Entries per node.
    static constexpr std::uint16_t CAPACITY = 24;

    ETBPlusTreeIndex();
    ~ETBPlusTreeIndex() override;

    void Insert(Support::AutoPtr<DSIExtIndexKey> key, std::uint64_t row) override;
    bool Next(std::uint64_t& row) override;
    // The tree is complete as it is.
    void OnFinishedInsertion() override {}
    // A failed seek leaves no cursor, so a following Next finds nothing.
    bool Seek(const DSIExtIndexKey& key, DSIExtSeekType type, std::uint64_t& row) override;
    void SetKeyComparator(Support::AutoPtr<ETIndexComparator> comparator) override;

private:
    friend class ETBPlusTreeIndexInspector;

    typedef std::vector<std::uint64_t> RowList;

    struct Node
    {
        Node(std::uint16_t capacity, bool isLeaf) : m_count(0), m_capacity(capacity), m_isLeaf(isLeaf) {}
        virtual ~Node() = default;
        Node(const Node&) = delete;
        Node& operator=(const Node&) = delete;

        std::uint16_t m_count;
        std::uint16_t m_capacity;
        bool m_isLeaf;
    };

    // Count is the number of keys; keys are strictly ascending.
    struct LeafNode : Node
    {
        explicit LeafNode(std::uint16_t capacity);
        ~LeafNode() override;

        LeafNode* m_next;
        DSIExtIndexKey* m_keys[CAPACITY];
        RowList* m_rows[CAPACITY];
    };

    // Count is the number of children; key i is the smallest key under child i + 1.
    struct InnerNode : Node
    {
        explicit InnerNode(std::uint16_t capacity);
        ~InnerNode() override;

        const DSIExtIndexKey* m_keys[CAPACITY - 1];
        Node* m_children[CAPACITY];
    };

    // What one level of an insertion tells its parent.
    struct InsertOutcome
    {
        // The new right sibling of a node that split, else null.
        Node* m_split;
        // The key became the first of the subtree.
        bool m_newFirstKey;
    };

    int Compare(const DSIExtIndexKey& left, const DSIExtIndexKey& right) const;
    // The key's position in the leaf, or where it would be inserted.
    bool FindInLeaf(const LeafNode* leaf, const DSIExtIndexKey& key, std::uint16_t& position) const;
    // The child whose subtree would hold the key; keys equal to a separator go right.
    std::uint16_t ChooseChild(const InnerNode* inner, const DSIExtIndexKey& key) const;
    LeafNode* FindLeaf(const DSIExtIndexKey& key) const;
    static const DSIExtIndexKey* SmallestKey(const Node* node);

    InsertOutcome InsertInto(Node* node, Support::AutoPtr<DSIExtIndexKey>& key, std::uint64_t row);
    InsertOutcome InsertIntoLeaf(LeafNode* leaf, Support::AutoPtr<DSIExtIndexKey>& key, std::uint64_t row);
    InsertOutcome InsertIntoInner(InnerNode* inner, Support::AutoPtr<DSIExtIndexKey>& key, std::uint64_t row);
    static void PutInLeaf(LeafNode* leaf, std::uint16_t position, Support::AutoPtr<DSIExtIndexKey>& key,
        std::uint64_t row);
    static void PutChild(InnerNode* inner, std::uint16_t position, Node* child);

    // Makes the first row of the key at that place the answer.
    bool PlaceCursor(LeafNode* leaf, std::uint16_t keyPosition, std::uint64_t& row);
    bool SeekGreater(LeafNode* leaf, std::uint16_t position, std::uint64_t& row);

    Node* m_root;
    ETIndexComparator* m_comparator;
    LeafNode* m_cursorLeaf;
    std::uint16_t m_cursorKey;
    std::size_t m_cursorRow;
};

} // namespace SQLEngine
} // namespace Orvex
