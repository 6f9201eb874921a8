/*
 * Checks that UtilityFactory creates a new object of the right class for each singleton, and that
 * a subclass can supply its own objects instead. An object leaves the factory in an AutoPtr,
 * Detach passes the raw pointer to the SingletonWrapperT slot, and the slot deletes what it held
 * before. The slots are global to the test program, so SavedSlot empties them for one scope and
 * puts the old pointers back. One static counter records deletions and has to be reset before a
 * test relies on it.
 */
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlCDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/UtilityFactory.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace Orvex::Support;

namespace {

// Borrows the global slot of T for one scope, so that an object installed by other tests survives
// this one.
template <typename T>
struct SavedSlot
{
    // The slot is cleared directly: SetInstance would delete the object that is being put aside.
    SavedSlot() : m_saved(SingletonWrapperT<T>::s_instance) { SingletonWrapperT<T>::s_instance = nullptr; }
    ~SavedSlot()
    {
        // The order matters: DeleteInstance acts on whatever the slot holds, so restoring first
        // would destroy the saved object and leak the one the test installed.
        SingletonWrapperT<T>::DeleteInstance();
        SingletonWrapperT<T>::s_instance = m_saved;
    }
    // Null when nothing was installed at the start of the scope.
    T* m_saved;
};

// Installs the five objects in slot order, as driver initialization does.
void Install(UtilityFactory& factory)
{
    // Without Detach the temporary AutoPtr would delete the object at the end of the statement and
    // leave a dangling pointer in the slot.
    SingletonWrapperT<SqlConverterFactory>::SetInstance(factory.CreateSqlConverterFactory().Detach());
    SingletonWrapperT<SqlDataFactory>::SetInstance(factory.CreateSqlDataFactory().Detach());
    SingletonWrapperT<SqlDataTypeUtilities>::SetInstance(factory.CreateSqlDataTypeUtilities().Detach());
    SingletonWrapperT<SqlTypeMetadataFactory>::SetInstance(factory.CreateSqlTypeMetadataFactory().Detach());
    SingletonWrapperT<SqlCDataTypeUtilities>::SetInstance(factory.CreateSqlCDataTypeUtilities().Detach());
}

} // namespace

namespace {

// Subclasses a data source might install; each counts its deletions.
int s_deleted = 0;

// The override on the destructor compiles only if T's destructor is virtual, so a deletion through
// a T pointer is counted too.
template <typename T>
struct Counted : T
{
    ~Counted() override { ++s_deleted; }
};

// Overrides each creator that Install calls. A creator left out would install the plain class, and
// InstalledIs would report false for it.
class CountingFactory : public UtilityFactory
{
public:
    AutoPtr<SqlConverterFactory> CreateSqlConverterFactory() override
    {
        return AutoPtr<SqlConverterFactory>(new Counted<SqlConverterFactory>());
    }
    AutoPtr<SqlDataFactory> CreateSqlDataFactory() override { return AutoPtr<SqlDataFactory>(new Counted<SqlDataFactory>()); }
    AutoPtr<SqlDataTypeUtilities> CreateSqlDataTypeUtilities() override
    {
        return AutoPtr<SqlDataTypeUtilities>(new Counted<SqlDataTypeUtilities>());
    }
    AutoPtr<SqlTypeMetadataFactory> CreateSqlTypeMetadataFactory() override
    {
        return AutoPtr<SqlTypeMetadataFactory>(new Counted<SqlTypeMetadataFactory>());
    }
    AutoPtr<SqlCDataTypeUtilities> CreateSqlCDataTypeUtilities() override
    {
        return AutoPtr<SqlCDataTypeUtilities>(new Counted<SqlCDataTypeUtilities>());
    }
};

// Tests for the exact class, so a plain T gives false. The null check has to come first, because
// typeid on a dereferenced null pointer to a polymorphic type throws.
template <typename T>
bool InstalledIs()
{
    return nullptr != SingletonWrapperT<T>::s_instance && typeid(*SingletonWrapperT<T>::s_instance) == typeid(Counted<T>);
}

} // namespace

TEST(UtilityFactoryTest, CreatesAFreshObjectOfEachClass)
{
    UtilityFactory factory;
    // The temporary AutoPtr lives to the end of the statement, so the object still exists while
    // typeid reads its dynamic type.
    EXPECT_EQ(typeid(*factory.CreateSqlConverterFactory()), typeid(SqlConverterFactory));
    EXPECT_EQ(typeid(*factory.CreateSqlDataFactory()), typeid(SqlDataFactory));
    EXPECT_EQ(typeid(*factory.CreateSqlDataTypeUtilities()), typeid(SqlDataTypeUtilities));
    EXPECT_EQ(typeid(*factory.CreateSqlTypeMetadataFactory()), typeid(SqlTypeMetadataFactory));
    EXPECT_EQ(typeid(*factory.CreateSqlCDataTypeUtilities()), typeid(SqlCDataTypeUtilities));
    // Both objects are held at once; if the first were already deleted, the second could get the
    // same address.
    AutoPtr<SqlDataFactory> a = factory.CreateSqlDataFactory();
    AutoPtr<SqlDataFactory> b = factory.CreateSqlDataFactory();
    EXPECT_NE(a.Get(), b.Get());
}

// A derived factory's objects are the ones installed, and a second
// initialization deletes every one installed before.
TEST(UtilityFactoryTest, DerivedObjectsAreInstalledAndReplacedOnesDeleted)
{
    s_deleted = 0;
    {
        SavedSlot<SqlConverterFactory> converters;
        SavedSlot<SqlDataFactory> data;
        SavedSlot<SqlDataTypeUtilities> sqlTypes;
        SavedSlot<SqlTypeMetadataFactory> metadata;
        SavedSlot<SqlCDataTypeUtilities> cTypes;

        CountingFactory factory;
        Install(factory);
        EXPECT_TRUE(InstalledIs<SqlConverterFactory>());
        EXPECT_TRUE(InstalledIs<SqlDataFactory>());
        EXPECT_TRUE(InstalledIs<SqlDataTypeUtilities>());
        EXPECT_TRUE(InstalledIs<SqlTypeMetadataFactory>());
        EXPECT_TRUE(InstalledIs<SqlCDataTypeUtilities>());
        // SavedSlot left the slots empty, so the first installation had nothing to delete.
        EXPECT_EQ(0, s_deleted);

        SqlConverterFactory* const first = SingletonWrapperT<SqlConverterFactory>::s_instance;
        Install(factory);
        EXPECT_EQ(5, s_deleted);
        // The new object is created before SetInstance can delete the old one, so the two
        // addresses cannot coincide.
        EXPECT_NE(first, SingletonWrapperT<SqlConverterFactory>::s_instance);
        EXPECT_TRUE(InstalledIs<SqlCDataTypeUtilities>());
    }
    // Read after the inner scope, whose SavedSlot destructors delete the five objects of the
    // second installation: 5 + 5 = 10.
    EXPECT_EQ(10, s_deleted);
}
