/*
 * Builds small expression trees for the tests and lets a test see what became of them. Every node
 * class derives from Counted, so construction, copying and destruction all move one shared count,
 * which a test compares before and after a step. Compare owns its two lists outright, while List
 * and Holder take leaves through SharedPtr, so one leaf can sit under several parents. The copy
 * constructors are private, which leaves Clone as the way to copy a node, and Thrown turns an
 * error into a text that can be compared.
 */
#pragma once

#include "SQLEngine/AETree/AENodeListT.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "Support/AutoPtr.h"
#include "Support/ErrorException.h"
#include "Support/SharedPtr.h"
#include "Support/UnsafeSharedObject.h"

#include <string>

// Small stand-ins for the node classes of later layers: a named shared leaf, a list of them, a
// leaf condition, a comparison of two lists and a condition over one shared leaf.
namespace AETestNodes {

using namespace Orvex::SQLEngine;
using Orvex::Support::AutoPtr;
using Orvex::Support::orvex_wstring;
using Orvex::Support::SharedPtr;

// Counts the live test nodes, so a test sees what was freed.
inline int& LiveNodes()
{
    // A local static of an inline function is one object for the whole program, so all sources
    // that include this header share the count.
    static int live = 0;
    return live;
}

struct Counted
{
    Counted() { ++LiveNodes(); }
    // The implicit copy constructor would not count, yet the copy's destructor would still
    // subtract, leaving the total one too low for each clone.
    Counted(const Counted&) { ++LiveNodes(); }
    ~Counted() { --LiveNodes(); }
};

class Leaf : public AETerminalExprT<AENode>, public Orvex::Support::UnsafeSharedObject, private Counted
{
public:
    explicit Leaf(std::string name) : m_name(std::move(name)) {}
    void AcceptVisitor(AENodeVisitor& visitor) override { visitor.DefaultVisit(this); }
    AENode* Clone() const override { return new Leaf(*this); }
    AENodeType GetNodeType() const override { return AE_NT_COLUMN; }
    orvex_wstring GetLogString() const override { return orvex_wstring(m_name); }
    bool IsEqual(const AENode* other) const override
    {
        // The static_cast checks nothing itself, so it relies on the base call, evaluated first,
        // to turn away nodes of another type.
        return AENode::IsEqual(other) && static_cast<const Leaf*>(other)->m_name == m_name;
    }

private:
    Leaf(const Leaf&) = default;
    std::string m_name;
};

class List : public AENodeListT<AENode, Leaf>, private Counted
{
public:
    List() = default;
    void AcceptVisitor(AENodeVisitor& visitor) override { visitor.DefaultVisit(this); }
    AENode* Clone() const override { return new List(*this); }
    AENodeType GetNodeType() const override { return AE_NT_VALUE_LIST; }
    orvex_wstring GetLogString() const override { return orvex_wstring("List"); }

private:
    List(const List&) = default;
};

class Cond : public AETerminalExprT<AEBooleanExpr>, private Counted
{
public:
    explicit Cond(std::string name) : m_name(std::move(name)) {}
    void AcceptVisitor(AENodeVisitor& visitor) override { visitor.DefaultVisit(this); }
    AENode* Clone() const override { return new Cond(*this); }
    AENodeType GetNodeType() const override { return AE_NT_NULL_PREDICATE; }
    orvex_wstring GetLogString() const override { return orvex_wstring(m_name); }
    bool IsEqual(const AENode* other) const override
    {
        return AENode::IsEqual(other) && static_cast<const Cond*>(other)->m_name == m_name;
    }

private:
    Cond(const Cond&) = default;
    std::string m_name;
};

class Compare
    : public AEBinaryExprT<AEBooleanExpr, List, List, AutoPtr<List>, AutoPtr<List>>, private Counted
{
public:
    Compare(AutoPtr<List> left, AutoPtr<List> right) : AEBinaryExprT(std::move(left), std::move(right)) {}
    void AcceptVisitor(AENodeVisitor& visitor) override { visitor.DefaultVisit(this); }
    AENode* Clone() const override { return new Compare(*this); }
    AENodeType GetNodeType() const override { return AE_NT_COMPARISON; }
    orvex_wstring GetLogString() const override { return orvex_wstring("Compare"); }

private:
    Compare(const Compare&) = default;
};

class Holder : public AEUnaryExprT<AEBooleanExpr, Leaf, SharedPtr<Leaf>>, private Counted
{
public:
    // Taking the leaf as a SharedPtr lets two holders be built over the same leaf.
    explicit Holder(SharedPtr<Leaf> leaf) : AEUnaryExprT(std::move(leaf)) {}
    void AcceptVisitor(AENodeVisitor& visitor) override { visitor.DefaultVisit(this); }
    AENode* Clone() const override { return new Holder(*this); }
    AENodeType GetNodeType() const override { return AE_NT_LIKE_PREDICATE; }
    orvex_wstring GetLogString() const override { return orvex_wstring("Holder"); }

private:
    Holder(const Holder&) = default;
};

inline AutoPtr<AEBooleanExpr> MakeCond(const std::string& name)
{
    return AutoPtr<AEBooleanExpr>(new Cond(name));
}

inline AutoPtr<List> MakeList(std::initializer_list<const char*> names)
{
    // An empty name list gives a List without children, not a null pointer.
    AutoPtr<List> list(new List());
    for (const char* name : names)
    {
        // A new Leaf is made per name, so equal names still give distinct nodes.
        list->AddNode(SharedPtr<Leaf>(new Leaf(name)));
    }
    return list;
}

// "key param0 param1 ..." of the error `call` throws, or "nothing thrown".
template <typename Call>
std::string Thrown(Call call)
{
    // Only ErrorException and types derived from it become text; another exception passes through
    // to the caller.
    try
    {
        call();
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        std::string text = e.GetMessageKeyOrText().GetAsUTF8();
        // The loop below compares i + 1 with the size because size() - 1 would wrap round for an
        // empty list. With the parameters GetNext, AETree/AETreeWalker and a line, the first two
        // are appended.
        const auto& params = e.GetMessageParams();
        // The last parameter is the line, which moves with the sources.
        for (std::size_t i = 0; i + 1 < params.size(); ++i)
        {
            text += " " + params[i].GetAsUTF8();
        }
        return text;
    }
    return "nothing thrown";
}

} // namespace AETestNodes
