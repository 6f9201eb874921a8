#pragma once

#include "ETScriptedFailure.h"

#include "SQLEngine/ETree/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"

#include <map>
#include <string>

namespace ETTestSupport {

// A condition for tests: answers a scripted value, counts every call and fails any call it is told
// to fail. It reports itself open only between Open and Close.
class ETScriptedBooleanExpr : public Orvex::SQLEngine::ETBooleanExpr
{
public:
    explicit ETScriptedBooleanExpr(Orvex::SQLEngine::ETBoolean value = Orvex::SQLEngine::ET_TRUE) : m_value(value) {}

    void SetValue(Orvex::SQLEngine::ETBoolean value) { m_value = value; }
    // The named call ("Open", "Close", "IsOpen", "Reset", "Evaluate") throws ETScriptedFailure.
    void FailOn(const std::string& call) { m_failing = call; }
    int Calls(const std::string& call) const
    {
        const auto found = m_calls.find(call);
        return (m_calls.end() == found) ? 0 : found->second;
    }

    void AcceptVisitor(Orvex::SQLEngine::ETNodeVisitor* visitor) override { visitor->DefaultVisit(this); }
    Orvex::SQLEngine::ETNodeType GetNodeType() const override { return Orvex::SQLEngine::ET_NT_COMPARISON; }
    unsigned int GetChildCount() const override { return 0; }
    Orvex::SQLEngine::ETNode* GetChild(unsigned int) override { SE_THROW_INVALID_ARG("ETScriptedBooleanExpr"); }
    Orvex::Support::orvex_wstring GetLogString() const override { return Orvex::Support::orvex_wstring("ETScriptedBooleanExpr"); }
    void Close() override
    {
        Count("Close");
        m_isOpen = false;
    }
    bool IsOpen() override
    {
        Count("IsOpen");
        return m_isOpen;
    }
    void Reset() override { Count("Reset"); }
    void Open() override
    {
        Count("Open");
        m_isOpen = true;
    }
    Orvex::SQLEngine::ETBoolean Evaluate() override
    {
        Count("Evaluate");
        return m_value;
    }

private:
    void Count(const std::string& call)
    {
        ++m_calls[call];
        if (call == m_failing)
        {
            throw ETScriptedFailure{call};
        }
    }

    Orvex::SQLEngine::ETBoolean m_value;
    bool m_isOpen = false;
    std::string m_failing;
    std::map<std::string, int> m_calls;
};

} // namespace ETTestSupport
