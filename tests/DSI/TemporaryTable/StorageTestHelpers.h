/*
 * Supplies the temporary table tests with columns, value holders and a controlled process-wide
 * environment. The Make functions build columns from SQL type codes and holders that match them,
 * installing the type singletons on the way. StorageEnvironment replaces the global driver,
 * settings reader and memory manager for the length of a test and puts the driver and its limits
 * back in its destructor. Because that state is shared by the whole process, an environment should
 * exist before the stores that depend on it and outlive them.
 */
#pragma once

#include "../FakeDriver.h"
#include "../../Support/TestTempDirectory.h"

#include "DSI/DSIDriverSingleton.h"
#include "DSI/DSIResultSetColumn.h"
#include "DSI/DSIResultSetColumns.h"
#include "DSI/MemoryManager.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"
#include "Support/OrvexSettingReader.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::DSI::Test {

// The message key of an error thrown by a statement.
#define EXPECT_STORAGE_ERROR(statement, key)                                              \
    try                                                                                   \
    {                                                                                     \
        statement;                                                                        \
        ADD_FAILURE() << "no error thrown, expected " << (key);                           \
    }                                                                                     \
    catch (const Orvex::Support::ErrorException& e)                                       \
    {                                                                                     \
        EXPECT_EQ(std::string(key), e.GetMessageKeyOrText().GetAsUTF8());                 \
    }

// The process-wide type singletons the type descriptions reach, as the driver installs them.
inline void EnsureTypeSingletons()
{
    // Installs an instance only where none exists, so repeated calls are harmless and a singleton
    // set up elsewhere is kept.
    if (nullptr == Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance)
    {
        Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::SetInstance(new Support::SqlTypeMetadataFactory());
    }
    if (nullptr == Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance)
    {
        Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::SetInstance(new Support::SqlDataTypeUtilities());
    }
}

// A result column of an SQL type; columnLength is the character or binary length.
inline IColumn* MakeColumn(short sqlType, std::uint32_t columnLength = 0)
{
    // Has to come first, because the type metadata created below relies on the singletons. The
    // function returns a raw pointer to a new column; callers wrap it in a unique_ptr or add it to
    // a column list.
    EnsureTypeSingletons();
    Support::SqlTypeMetadataFactory factory;
    Support::SqlTypeMetadata* type = factory.CreateNewSqlTypeMetadata(sqlType, false, Support::TDWBufferOwnership(0));
    DSIColumnMetadata* columnMetadata = new DSIColumnMetadata();
    columnMetadata->m_columnLength = columnLength;
    columnMetadata->m_name = Support::orvex_wstring(std::string("c"));
    return new DSIResultSetColumn(type, columnMetadata);
}

struct ColumnSpec
{
    // An SQL type code such as SQL_INTEGER; fixed-size types pass 0 as the length that follows.
    short sqlType;
    std::uint32_t columnLength;
};

inline std::unique_ptr<DSIResultSetColumns> MakeColumns(const std::vector<ColumnSpec>& specs)
{
    std::unique_ptr<DSIResultSetColumns> columns(new DSIResultSetColumns());
    for (const ColumnSpec& spec : specs)
    {
        columns->AddColumn(MakeColumn(spec.sqlType, spec.columnLength));
    }
    return columns;
}

// A value holder of a column's type; the holder refers to the column's metadata.
inline std::unique_ptr<Support::SqlData> MakeHolder(IColumn* column)
{
    // The holder refers to the metadata without keeping the column alive, so the column must
    // outlive the holder.
    return std::unique_ptr<Support::SqlData>(Support::SqlDataFactory().CreateNewSqlData(column->GetMetadata()));
}

// Installs a driver whose memory properties give the strategy, then a memory manager of
// the given limit and percent; restores strategy 2, a fresh manager and the previous
// driver afterwards. Swap files go to a private temporary directory.
class StorageEnvironment
{
public:
    StorageEnvironment(unsigned short strategy, unsigned int limitBytes, unsigned short percent) :
        m_previousDriver(DSIDriverSingleton::GetDSIDriver()),
        m_previousLimits{ DSIDriverSingleton::m_maxRetrieveDataChunkSize,
            DSIDriverSingleton::m_maxPushParamDataChunkSize, DSIDriverSingleton::m_maxExtraRetrieveDataChunkSize }
    {
        // Ends the reader left by earlier code before a new one is initialized. The swap path is
        // set afterwards so that it lands in the new reader, and swap files then go to the private
        // directory.
        Support::OrvexSettingReader::Finalize();
        Support::OrvexSettingReader::InitializeInstance(Support::orvex_wstring("orvex_storage_test_none.ini"),
            Support::orvex_wstring("ORVEX_STORAGE_TEST_NONE"), Support::orvex_wstring("Driver"));
        Support::OrvexSettingReader::SetSetting("SWAPFILEPATH", m_swapDirectory.Path());
        for (const int key : { 7, 8 })
        {
            m_driver.Set(key, Support::AttributeData::MakeNewInt32AttributeData(0));
        }
        SetRetrieveSize(65532);
        // SelectStrategy has to run before the limited manager is installed, because it drops the
        // current manager and builds another from the driver's properties. In the opposite order
        // the requested limit and percent would be lost.
        SelectStrategy(strategy);
        MemoryManager::SetInstance(new MemoryManager(limitBytes, percent));
    }

    ~StorageEnvironment()
    {
        // Needs m_driver, so it runs while that driver can still be installed. The steps after it
        // drop the manager and then the driver, since m_driver is destroyed with this object and
        // the singleton must not keep pointing at it.
        SelectStrategy(MemoryManager::STRATEGY_BOUNDED_RESIDENCY);
        MemoryManager::SetInstance(nullptr);
        // When there was no earlier driver, a null pointer and the id 0 go back in.
        DSIDriverSingleton::SetInstance(m_previousDriver, m_previousDriver ? m_previousDriver->GetInstanceID() : 0);
        // Written after the driver is put back, so that the saved limits are what remains whatever
        // installing a driver does to them.
        DSIDriverSingleton::m_maxRetrieveDataChunkSize = m_previousLimits[0];
        DSIDriverSingleton::m_maxPushParamDataChunkSize = m_previousLimits[1];
        DSIDriverSingleton::m_maxExtraRetrieveDataChunkSize = m_previousLimits[2];
        Support::OrvexSettingReader::Finalize();
    }

    // A copy would run the destructor's restore a second time, so copying is ruled out.
    StorageEnvironment(const StorageEnvironment&) = delete;
    StorageEnvironment& operator=(const StorageEnvironment&) = delete;

    // The strategy changes only when a manager is built from the driver's properties.
    void SelectStrategy(unsigned short strategy)
    {
        // The new properties take effect in three steps: install the driver again, drop the
        // current manager, and let GetInstance build the next one. A manager with a custom limit
        // does not survive this, so a test that needs one must set it after the call.
        m_driver.Set(18, Support::AttributeData::MakeNewUInt16AttributeData(strategy));
        m_driver.Set(19, Support::AttributeData::MakeNewUInt32AttributeData(0));
        m_driver.Set(23, Support::AttributeData::MakeNewUInt16AttributeData(80));
        DSIDriverSingleton::SetInstance(&m_driver, 1);
        MemoryManager::SetInstance(nullptr);
        MemoryManager::GetInstance();
    }

    void SetRetrieveSize(int size)
    {
        // Installing the driver again makes the changed property visible to the singleton; the
        // memory manager is left as it is.
        m_driver.Set(9, Support::AttributeData::MakeNewInt32AttributeData(size));
        DSIDriverSingleton::SetInstance(&m_driver, 1);
    }

    // The swap files now in the swap directory.
    std::vector<std::string> SwapFiles() const
    {
        std::vector<std::string> names;
        // A directory that cannot be opened gives an empty list, which a caller cannot tell from a
        // directory without swap files.
        DIR* dir = opendir(m_swapDirectory.Path().c_str());
        if (nullptr == dir)
        {
            return names;
        }
        while (dirent* entry = readdir(dir))
        {
            const std::string name = entry->d_name;
            // Accepts names that begin with "swp" and have at least 8 characters, which also
            // leaves out the entries "." and "..". The results are full paths in whatever order
            // readdir gives.
            if ((name.size() > 7) && (0 == name.compare(0, 3, "swp")))
            {
                names.push_back(m_swapDirectory.Path() + "/" + name);
            }
        }
        closedir(dir);
        return names;
    }

    const std::string& SwapDirectory() const { return m_swapDirectory.Path(); }

    FakeDriver m_driver;

private:
    Orvex::Test::TestTempDirectory m_swapDirectory;
    IDriver* m_previousDriver;
    // Holds the retrieve, push-param and extra retrieve limits in that order; the destructor
    // restores them by index.
    int m_previousLimits[3];
};

} // namespace Orvex::DSI::Test
