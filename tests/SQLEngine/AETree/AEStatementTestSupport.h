#pragma once

#include "AETestNodes.h"

#include "SQLEngine/AETree/Statement/AEStatement.h"

#include <functional>
#include <string>
#include <vector>

// What the statement tests ask of every statement kind: which visitor operation it calls and
// which of the statement casts answer.
namespace AETestNodes {

// Records the name of the last statement operation called.
class StatementRecorder : public AENodeVisitor
{
public:
#define AE_RECORD_VISIT(Name)                                                                          \
    void Visit##Name(AE##Name*) override { m_seen += #Name; }
    AE_STATEMENT_CAST_CLASSES(AE_RECORD_VISIT)
    AE_RECORD_VISIT(ProcedureCall)
    AE_RECORD_VISIT(SetClause)
    AE_RECORD_VISIT(SetClauseList)
#undef AE_RECORD_VISIT

    std::string m_seen;
};

// The key and every parameter of a user-level error (these carry no source line).
template <typename Call>
std::string SqlErrorOf(Call call)
{
    try
    {
        call();
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        std::string text = e.GetMessageKeyOrText().GetAsUTF8();
        for (const orvex_wstring& param : e.GetMessageParams())
        {
            text += " " + param.GetAsUTF8();
        }
        return text;
    }
    return "nothing thrown";
}

inline std::string VisitedAs(AENode& node)
{
    StatementRecorder recorder;
    node.AcceptVisitor(recorder);
    return recorder.m_seen;
}

// The names of the statement casts that answer (both forms must agree); the others must refuse
// with the base's error.
inline std::string AnsweringCasts(AEStatement& statement)
{
    std::string answering;
    const AEStatement& constant = statement;
#define AE_TRY_CAST(Name)                                                                              \
    {                                                                                                  \
        const std::string refusal = "InvalidOperation GetAs" #Name " AETree/Statement/AEStatement";   \
        const std::string plain = Thrown([&] { statement.GetAs##Name(); });                           \
        const std::string fixed = Thrown([&] { constant.GetAs##Name(); });                            \
        if (plain == "nothing thrown" && fixed == "nothing thrown" &&                                  \
            static_cast<void*>(statement.GetAs##Name()) == static_cast<void*>(&statement))             \
        {                                                                                              \
            answering += #Name;                                                                        \
        }                                                                                              \
        else if (plain != refusal || fixed != refusal)                                                 \
        {                                                                                              \
            answering += "!" #Name;                                                                    \
        }                                                                                              \
    }
    AE_STATEMENT_CAST_CLASSES(AE_TRY_CAST)
#undef AE_TRY_CAST
    return answering;
}

} // namespace AETestNodes
