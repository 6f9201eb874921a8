/*
 * Sends every kind of visit to DefaultVisit, which throws. A parse node picks the visit for its
 * own class, so a builder overrides the visits it can handle and needs no code to reject the rest.
 */
#include "SQLEngine/AEBuilder/AEParseTreeVisitor.h"

#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSIntervalDataTypeParseNode.h"
#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "SQLEngine/Parser/PSScalarFnParseNode.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "AEBuilder/AEParseTreeVisitor";

} // namespace

void AEParseTreeVisitor::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    // This call is virtual, here and in the visits below: a builder that overrides DefaultVisit
    // changes the outcome of each visit it has not overridden itself.
    DefaultVisit(node);
}

void AEParseTreeVisitor::VisitNullParseNode(PSNullParseNode* node)
{
    DefaultVisit(node);
}

void AEParseTreeVisitor::VisitFlagParseNode(PSFlagParseNode* node)
{
    DefaultVisit(node);
}

void AEParseTreeVisitor::VisitIdentifierParseNode(PSIdentifierParseNode* node)
{
    DefaultVisit(node);
}

void AEParseTreeVisitor::VisitParameterParseNode(PSParameterParseNode* node)
{
    DefaultVisit(node);
}

void AEParseTreeVisitor::VisitLiteralParseNode(PSLiteralParseNode* node)
{
    DefaultVisit(node);
}

void AEParseTreeVisitor::VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* node)
{
    DefaultVisit(node);
}

void AEParseTreeVisitor::VisitIntervalDataTypeParseNode(PSIntervalDataTypeParseNode* node)
{
    DefaultVisit(node);
}

void AEParseTreeVisitor::VisitScalarFnParseNode(PSScalarFnParseNode* node)
{
    DefaultVisit(node);
}

void AEParseTreeVisitor::DefaultVisit(PSParseNode*)
{
    // The exception leaves AEBuilderBaseT::Build before the result is handed over, so the caller
    // never receives a partly built node.
    SE_THROW_INVALID_PT(SOURCE_PATH);
}

} // namespace SQLEngine
} // namespace Orvex
