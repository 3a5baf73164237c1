#pragma once

// The shared line count / append table as rows of a Qt Test data function.

#include <QTest>

#include "section_cases.h"

Q_DECLARE_METATYPE(cellforge::testing::SectionCase)

namespace cellforge::testing {

// Adds the column "section" and one row per case of the shared table.
inline void addSectionCaseRows() {
    QTest::addColumn<SectionCase>("section");
    for (const SectionCase& c : sectionCases())
        QTest::newRow(c.name) << c;
}

} // namespace cellforge::testing
