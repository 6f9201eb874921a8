/*
 * Turns an aggregate function of the algebra tree into the execution node that computes it.
 * MakeNewAggrFn reduces the function, quantifier and argument type to a key, FindChoice looks the
 * key up in the choice table, and MakeChosen maps the class found to a family. MakeOver and
 * MakeInRange then turn the run-time value type into a template argument, and the family passes
 * its class the constructor arguments it takes. Combinations without a row end in RaiseRefused.
 * The table's rows and the type ranges in MakeChosen must be changed together.
 */
#include "SQLEngine/ETree/Aggregates/ETAggrFnFactory.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/ETree/Aggregates/ETAggrArgumentTypeTable.h"
#include "SQLEngine/ETree/Aggregates/ETAggrFnChoiceTable.h"
#include "SQLEngine/ETree/Aggregates/ETAggrFnTypeLists.h"
#include "SQLEngine/ETree/Aggregates/ETAvgAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETAvgDistinctAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETAvgDistinctIntervalSecondAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETAvgIntervalSecondAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETCountAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETCountDistinctAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETExtremeCharAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETMaxAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETMinAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETStdDevAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETStdDevDistinctAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETStdDevDistinctExactNumAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETStdDevExactNumAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETSumAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETSumDistinctAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETSumDistinctIntervalSecondAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETSumIntervalSecondAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETVarAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETVarDistinctAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETVarDistinctExactNumAggrFn.h"
#include "SQLEngine/ETree/Aggregates/ETVarExactNumAggrFn.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* FACTORY_SOURCE_PATH = "ETree/Value/ETAggrFnFactory";
constexpr const char* MAKE_CHOSEN_FUNCTION = "MakeChosen";

// What the constructors of every family draw from.
struct ETAggrFnArguments
{
    Support::SharedPtr<ETValueExpr> m_argument;
    // Describes the argument, not the aggregate's result.
    Support::SqlTypeMetadata* m_metadata;
    unsigned int m_columnSize;
    // Taken from the aggregate's own result type, unlike m_metadata.
    short m_resultScale;
    bool m_isPopulation;
    // A reference, so nodes are handed the caller's live flag and not a snapshot of it.
    std::atomic<bool>& m_isCanceled;
    DSIExtDataEngineContext* m_context;
    // Dereferenced only for the character forms of MAX and MIN, where it must not be null.
    const DSI::DSIColumnMetadata* m_columnMetadata;
    ICollatorFactory* m_collatorFactory;
};

using Made = Support::SharedPtr<ETValueExpr>;

// Node constructors take the argument and its metadata first, then the extras in the order given.
// Forwarding keeps the cancel flag a reference, which matters because an atomic cannot be copied.
template <typename Node, typename... Extra>
Made MakeNode(const ETAggrFnArguments& a, Extra&&... extra)
{
    return Made(new Node(a.m_argument, a.m_metadata, std::forward<Extra>(extra)...));
}

// The result type of a fold: numbers accumulate in double, exact numerics and intervals in their
// own type.
template <typename T>
using ETAccumulatorOf = std::conditional_t<std::is_arithmetic<T>::value, double, T>;

// Builds the family's node over the argument value type `type`, instantiating the family only for
// the value types from First up to End.
template <typename Family, std::size_t First, std::size_t... I>
Made MakeInRange(std::size_t type, const ETAggrFnArguments& a, std::index_sequence<I...>)
{
    Made made;
    (void)(((type == First + I) && (made = Family::template Make<std::tuple_element_t<First + I, ETAggrTypedValues>>(a),
                                          true)) ||
           ...);
    // Still null when type lies outside the range, so a table row must not admit a type its
    // family's range leaves out.
    return made;
}

// End is exclusive: a First of 2 and an End of 6 would give the indexes 0 to 3 and so cover types
// 2 to 5.
template <typename Family, ETAggrValueType First, ETAggrValueType End>
Made MakeOver(ETAggrValueType type, const ETAggrFnArguments& a)
{
    return MakeInRange<Family, First>(type, a, std::make_index_sequence<End - First>());
}

// The dispersion classes: one template over the numbers, one class for exact numerics.
template <typename T>
using ETVarClassOf = std::conditional_t<std::is_same<T, Support::TDWExactNumericType>::value, ETVarExactNumAggrFn,
    ETVarAggrFn<double, T>>;
// The branch conditional_t does not pick is only named, not instantiated, so the double template
// is not built for exact numerics.
template <typename T>
using ETVarDistinctClassOf = std::conditional_t<std::is_same<T, Support::TDWExactNumericType>::value,
    ETVarDistinctExactNumAggrFn, ETVarDistinctAggrFn<double, T>>;
template <typename T>
using ETStdDevClassOf = std::conditional_t<std::is_same<T, Support::TDWExactNumericType>::value,
    ETStdDevExactNumAggrFn, ETStdDevAggrFn<double, T>>;
template <typename T>
using ETStdDevDistinctClassOf = std::conditional_t<std::is_same<T, Support::TDWExactNumericType>::value,
    ETStdDevDistinctExactNumAggrFn, ETStdDevDistinctAggrFn<double, T>>;

// The families over the argument's value type T, by the shape of their constructors.
template <template <typename> class Class>
struct PlainFamily
{
    template <typename T>
    static Made Make(const ETAggrFnArguments& a)
    {
        return MakeNode<Class<T>>(a);
    }
};

// The extras must keep this order, since they are matched to the constructor by position.
template <template <typename> class Class>
struct DistinctFamily
{
    template <typename T>
    static Made Make(const ETAggrFnArguments& a)
    {
        return MakeNode<Class<T>>(a, a.m_columnSize, a.m_isCanceled, a.m_context);
    }
};

// Differs from DistinctFamily by the result scale, which goes between the column size and the
// cancel flag.
template <template <typename> class Class>
struct ScaledDistinctFamily
{
    template <typename T>
    static Made Make(const ETAggrFnArguments& a)
    {
        return MakeNode<Class<T>>(a, a.m_columnSize, a.m_resultScale, a.m_isCanceled, a.m_context);
    }
};

// One class serves both the sample and the population form; the flag tells the node which is
// wanted.
template <template <typename> class Class>
struct DispersionFamily
{
    template <typename T>
    static Made Make(const ETAggrFnArguments& a)
    {
        return MakeNode<Class<T>>(a, a.m_isPopulation);
    }
};

template <template <typename> class Class>
struct DistinctDispersionFamily
{
    template <typename T>
    static Made Make(const ETAggrFnArguments& a)
    {
        return MakeNode<Class<T>>(
            a, a.m_columnSize, a.m_resultScale, a.m_isCanceled, a.m_context, a.m_isPopulation);
    }
};

// An int argument gives ETAvgAggrFn<double, int>, while an interval type fills both parameters
// itself.
template <typename T>
using ETAvgOf = ETAvgAggrFn<ETAccumulatorOf<T>, T>;
template <typename T>
using ETAvgDistinctOf = ETAvgDistinctAggrFn<ETAccumulatorOf<T>, T>;
template <typename T>
using ETAvgIntervalSecondOf = ETAvgIntervalSecondAggrFn<T, T>;
template <typename T>
using ETAvgDistinctIntervalSecondOf = ETAvgDistinctIntervalSecondAggrFn<T, T>;
template <typename T>
using ETSumOf = ETSumAggrFn<ETAccumulatorOf<T>, T>;
template <typename T>
using ETSumDistinctOf = ETSumDistinctAggrFn<ETAccumulatorOf<T>, T>;
template <typename T>
using ETSumIntervalSecondOf = ETSumIntervalSecondAggrFn<T, T>;
template <typename T>
using ETSumDistinctIntervalSecondOf = ETSumDistinctIntervalSecondAggrFn<T, T>;

// The class a choice names, over the argument's value type. Each family is instantiated only over
// the value types its rows of the choice table admit.
Made MakeChosen(ETAggrFnClass chosen, ETAggrValueType type, const ETAggrFnArguments& a)
{
    switch (chosen)
    {
    case ET_AFC_AVG:
        // The range stops before ET_AVT_SECOND_INTERVAL because second intervals have classes of
        // their own, chosen by the INTERVAL_SECOND cases. The same split applies to SUM.
        return MakeOver<PlainFamily<ETAvgOf>, ET_AVT_CHAR, ET_AVT_SECOND_INTERVAL>(type, a);
    case ET_AFC_AVG_DISTINCT:
        return MakeOver<ScaledDistinctFamily<ETAvgDistinctOf>, ET_AVT_CHAR, ET_AVT_SECOND_INTERVAL>(type, a);
    case ET_AFC_AVG_INTERVAL_SECOND:
        return MakeOver<PlainFamily<ETAvgIntervalSecondOf>, ET_AVT_SECOND_INTERVAL, ET_AVT_DATE>(type, a);
    case ET_AFC_AVG_DISTINCT_INTERVAL_SECOND:
        return MakeOver<DistinctFamily<ETAvgDistinctIntervalSecondOf>, ET_AVT_SECOND_INTERVAL, ET_AVT_DATE>(type, a);
    case ET_AFC_SUM:
        return MakeOver<PlainFamily<ETSumOf>, ET_AVT_CHAR, ET_AVT_SECOND_INTERVAL>(type, a);
    case ET_AFC_SUM_DISTINCT:
        return MakeOver<DistinctFamily<ETSumDistinctOf>, ET_AVT_CHAR, ET_AVT_SECOND_INTERVAL>(type, a);
    case ET_AFC_SUM_INTERVAL_SECOND:
        return MakeOver<PlainFamily<ETSumIntervalSecondOf>, ET_AVT_SECOND_INTERVAL, ET_AVT_DATE>(type, a);
    case ET_AFC_SUM_DISTINCT_INTERVAL_SECOND:
        return MakeOver<DistinctFamily<ETSumDistinctIntervalSecondOf>, ET_AVT_SECOND_INTERVAL, ET_AVT_DATE>(type, a);
    case ET_AFC_STDDEV:
        // The dispersion ranges already end before ET_AVT_SINGLE_FIELD_INTERVAL, so their classes
        // are never instantiated for that type.
        return MakeOver<DispersionFamily<ETStdDevClassOf>, ET_AVT_CHAR, ET_AVT_SINGLE_FIELD_INTERVAL>(type, a);
    case ET_AFC_STDDEV_DISTINCT:
        return MakeOver<DistinctDispersionFamily<ETStdDevDistinctClassOf>, ET_AVT_CHAR,
            ET_AVT_SINGLE_FIELD_INTERVAL>(type, a);
    case ET_AFC_VAR:
        return MakeOver<DispersionFamily<ETVarClassOf>, ET_AVT_CHAR, ET_AVT_SINGLE_FIELD_INTERVAL>(type, a);
    case ET_AFC_VAR_DISTINCT:
        return MakeOver<DistinctDispersionFamily<ETVarDistinctClassOf>, ET_AVT_CHAR, ET_AVT_SINGLE_FIELD_INTERVAL>(
            type, a);
    case ET_AFC_MAX:
        // Ends before ET_AVT_CHARACTER; character and binary arguments go to the
        // ETExtremeCharAggrFn cases below.
        return MakeOver<PlainFamily<ETMaxAggrFn>, ET_AVT_CHAR, ET_AVT_CHARACTER>(type, a);
    case ET_AFC_MIN:
        return MakeOver<PlainFamily<ETMinAggrFn>, ET_AVT_CHAR, ET_AVT_CHARACTER>(type, a);
    // Binary values are kept whole and compared as unsigned byte strings, not on their first byte.
    case ET_AFC_MAX_BINARY:
        return MakeNode<ETExtremeCharAggrFn<ETMaxCharFunctor>>(a);
    case ET_AFC_MIN_BINARY:
        return MakeNode<ETExtremeCharAggrFn<ETMinCharFunctor>>(a);
    case ET_AFC_MAX_CHAR:
        // Same node class as the binary form, but given the column metadata and collator factory
        // as well.
        return MakeNode<ETExtremeCharAggrFn<ETMaxCharFunctor>>(a, *a.m_columnMetadata, a.m_collatorFactory);
    case ET_AFC_MIN_CHAR:
        return MakeNode<ETExtremeCharAggrFn<ETMinCharFunctor>>(a, *a.m_columnMetadata, a.m_collatorFactory);
    case ET_AFC_COUNT:
        // The value type plays no part in counting, so there is no range to search.
        return MakeNode<ETCountAggrFn>(a);
    case ET_AFC_COUNT_DISTINCT:
        return MakeNode<ETCountDistinctAggrFn>(a, a.m_columnSize, a.m_isCanceled, a.m_context);
    }
    // Only a value outside the enumeration comes here.
    SE_THROW_INVALID_OPR(MAKE_CHOSEN_FUNCTION, FACTORY_SOURCE_PATH);
}

// The first matching row wins, and an ET_AAG_ANY row matches every group, so a row for one group
// has to stand before an ET_AAG_ANY row of the same function and quantifier.
const ETAggrFnChoice* FindChoice(SEAggrFunctionID function, SESetQuantifier quantifier, ETAggrArgumentGroup group)
{
    for (const ETAggrFnChoice& choice : ET_AGGR_FN_CHOICES)
    {
        if ((choice.m_function == function) && (choice.m_quantifier == quantifier) &&
            ((ET_AAG_ANY == choice.m_group) || (choice.m_group == group)))
        {
            return &choice;
        }
    }
    // Null means the combination is not supported; the caller turns it into an error.
    return nullptr;
}

// The argument group is not considered, so every refused type of one function and quantifier
// reports the same line.
[[noreturn]] void RaiseRefused(SEAggrFunctionID function, SESetQuantifier quantifier)
{
    for (const ETAggrFnErrorLine& row : ET_AGGR_FN_ERROR_LINES)
    {
        if ((row.m_function == function) && (row.m_quantifier == quantifier))
        {
            throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(FACTORY_SOURCE_PATH, row.m_line));
        }
    }
    // Reached when the pair has no error line of its own; it then reports as an unknown function
    // does.
    throw SEInvalidArgumentException(
        SE_EK_INVALID_ARG, SEErrorPlace(FACTORY_SOURCE_PATH, ET_AGGR_FN_UNKNOWN_FUNCTION_LINE));
}
} // namespace

Support::SharedPtr<ETValueExpr> ETAggrFnFactory::MakeNewAggrFn(AEAggrFunction* aggrFn,
    Support::SharedPtr<ETValueExpr> argument, std::atomic<bool>& isCanceled, DSIExtDataEngineContext* context)
{
    // The aggregate must have an operand, since it is dereferenced at once.
    AEValueExpr* operand = aggrFn->GetOperand();
    Support::SqlTypeMetadata* metadata = operand->GetMetadata();
    const std::uintptr_t columnSize = operand->GetColumnSize();
    ICollatorFactory* collatorFactory = context->GetCustomBehaviorProvider()->GetCollatorFactory();
    const SEAggrFunctionID function = aggrFn->GetFunctionID();
    // Relies on the function identifiers lying between SE_FUNCT_AVG and SE_FUNCT_VAR_POP. A new
    // one outside these bounds is refused here before the table is consulted.
    if ((function < SE_FUNCT_AVG) || (function > SE_FUNCT_VAR_POP))
    {
        throw SEInvalidArgumentException(
            SE_EK_INVALID_ARG, SEErrorPlace(FACTORY_SOURCE_PATH, ET_AGGR_FN_UNKNOWN_FUNCTION_LINE));
    }
    // Any quantifier but DISTINCT builds the ALL form; MAX and MIN build it for DISTINCT too.
    const bool isMaxOrMin = (SE_FUNCT_MAX == function) || (SE_FUNCT_MIN == function);
    // Duplicates cannot change an extreme: the maximum of 3, 5, 5 is 5 with or without DISTINCT.
    // The table is therefore never searched for a DISTINCT form of MAX or MIN.
    const SESetQuantifier quantifier = (!isMaxOrMin && (SE_SET_QUANTIFIER_DISTINCT == aggrFn->GetSetQuantifier()))
                                           ? SE_SET_QUANTIFIER_DISTINCT
                                           : SE_SET_QUANTIFIER_ALL;
    // The exact value type later picks the template argument, while only its group takes part in
    // the table lookup.
    const ETAggrValueType type = ArgumentValueType(metadata->GetSqlType(), metadata->IsUnsigned());
    const ETAggrFnChoice* choice = FindChoice(function, quantifier, GroupOf(type));
    if (nullptr == choice)
    {
        // Does not return, so choice is not null below.
        RaiseRefused(function, quantifier);
    }
    // The initializers follow the member order of ETAggrFnArguments. The column size is capped
    // instead of cut: where uintptr_t has 64 bits and unsigned int 32, 5000000000 becomes
    // 4294967295, while a plain cast would leave 705032704.
    const ETAggrFnArguments arguments{std::move(argument), metadata,
        static_cast<unsigned int>(std::min<std::uintptr_t>(columnSize, std::numeric_limits<unsigned int>::max())),
        aggrFn->GetMetadata()->GetScale(), (SE_FUNCT_STDDEV_POP == function) || (SE_FUNCT_VAR_POP == function),
        isCanceled, context, aggrFn->GetColumnMetadata(), collatorFactory};
    return MakeChosen(choice->m_class, type, arguments);
}

} // namespace SQLEngine
} // namespace Orvex
