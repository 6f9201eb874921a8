#pragma once

#include "ETScriptedFailure.h"
#include "ETScriptedPiece.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "SQLEngine/SEErrorPlace.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ETTestSupport {

// A value node for tests: delivers a scripted value (bytes, or NULL) piece by piece, counts every
// call of its life cycle and fails any call it is told to fail. Its kind and log line are chosen
// by the test; visitors see it through DefaultVisit.
class ETScriptedValueExpr : public Orvex::SQLEngine::ETValueExpr
{
public:
    explicit ETScriptedValueExpr(std::string logString = "ETScriptedValueExpr",
        Orvex::SQLEngine::ETNodeType type = Orvex::SQLEngine::ET_NT_LITERAL)
        : m_logString(std::move(logString)), m_type(type)
    {
    }

    void SetValue(std::string bytes)
    {
        m_value = std::move(bytes);
        m_isNull = false;
    }
    void SetNull() { m_isNull = true; }
    // The named call ("Open", "Close", "Reset", "RetrieveData", "Update") throws ETScriptedFailure.
    void FailOn(const std::string& call) { m_failing = call; }
    int Calls(const std::string& call) const
    {
        const auto found = m_calls.find(call);
        return (m_calls.end() == found) ? 0 : found->second;
    }

    // The maximum size of every request this node was asked to fill, in order.
    const std::vector<std::intptr_t>& MaxSizes() const { return m_maxSizes; }

    void AcceptVisitor(Orvex::SQLEngine::ETNodeVisitor* visitor) override { visitor->DefaultVisit(this); }
    Orvex::SQLEngine::ETNodeType GetNodeType() const override { return m_type; }
    unsigned int GetChildCount() const override { return 0; }
    Orvex::SQLEngine::ETNode* GetChild(unsigned int) override { SE_THROW_INVALID_ARG("ETScriptedValueExpr"); }
    Orvex::Support::orvex_wstring GetLogString() const override { return Orvex::Support::orvex_wstring(m_logString.c_str()); }
    void Close() override
    {
        Count("Close");
        m_isOpen = false;
    }
    bool IsOpen() override { return m_isOpen; }
    void Reset() override { Count("Reset"); }
    void Open() override
    {
        Count("Open");
        m_isOpen = true;
    }
    bool RetrieveData(Orvex::SQLEngine::ETDataRequest& request) override
    {
        Count("RetrieveData");
        m_maxSizes.push_back(request.GetMaxSize());
        return WriteScriptedPiece(m_isNull ? nullptr : &m_value, request);
    }
    void Update() override { Count("Update"); }

private:
    void Count(const std::string& call)
    {
        ++m_calls[call];
        if (call == m_failing)
        {
            throw ETScriptedFailure{call};
        }
    }

    std::string m_logString;
    Orvex::SQLEngine::ETNodeType m_type;
    std::string m_value;
    bool m_isNull = true;
    bool m_isOpen = false;
    std::string m_failing;
    std::map<std::string, int> m_calls;
    std::vector<std::intptr_t> m_maxSizes;
};

} // namespace ETTestSupport
