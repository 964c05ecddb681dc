/*
 * Gives a new data-set record its fixed default time.
 */
#include "selection/datasets/CFileAttrib.h"

IMPLEMENT_DYNAMIC(CFileAttrib, CObject)

CFileAttrib::CFileAttrib() : m_Time(DefaultTime())
{
}

CTime CFileAttrib::DefaultTime()
{
    return CTime(1980, 1, 1, 1, 1, 1);
}
