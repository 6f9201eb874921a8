#pragma once

#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

class AEBinaryRelationalExpr;
class AENamedRelationalExpr;
class AENode;
class AERelationalExpr;
class AETable;
class DSIExtResultSet;

// The nearest subquery node at or above the node, else the node without a parent.
AENode* AEFindQueryRoot(AENode* node);

// Re-point the references of the old relation's query to the new relation; references inside the
// old relation's own subtree belong to it and are left alone.
void AEUpdateProxyColumns(AERelationalExpr* oldRelation, AERelationalExpr* newRelation);
void AEUpdateColumns(AENamedRelationalExpr* oldRelation, AENamedRelationalExpr* newRelation);

// "InvalidArgument" for a node that is not a table.
AETable* AEGetAsTable(AERelationalExpr* node);
AETable* AEGetLeftOperandAsTable(AEBinaryRelationalExpr* node);
AETable* AEGetRightOperandAsTable(AEBinaryRelationalExpr* node);
Support::SharedPtr<DSIExtResultSet> AEGetLeftTableOperand(AEBinaryRelationalExpr* node);
Support::SharedPtr<DSIExtResultSet> AEGetRightTableOperand(AEBinaryRelationalExpr* node);
// The operand slot is left empty; the caller owns the table.
Support::AutoPtr<AETable> AETakeLeftTableOperand(AEBinaryRelationalExpr* node);
Support::AutoPtr<AETable> AETakeRightTableOperand(AEBinaryRelationalExpr* node);

} // namespace SQLEngine
} // namespace Orvex
