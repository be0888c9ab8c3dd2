/*
 * Finds each column's heading name and caption. The deflection columns share one heading, as do
 * the value and label columns. The Label is then added to the given screen, left-aligned and
 * vertically centred.
 */
#include "special/setup_table.h"

namespace tavix {

Label* AddColumnHeading(Screen& screen, SetupColumn column, const QRectF& place, const char* name) {
    struct Heading {
        const char* name;
        const char* caption;
    };
    Heading heading{};
    switch (column) {
        case SetupColumn::kTic:
            heading = {"lblTic", "Tic#:"};
            break;
        case SetupColumn::kDeflection:
        case SetupColumn::kDeflectionBox:
            heading = {"lblDeflection", "Deflection:"};
            break;
        case SetupColumn::kValue:
        case SetupColumn::kLabel:
            heading = {"lblLabel", "Label:"};
            break;
        case SetupColumn::kPrintLabel:
            heading = {"lblPrintLabel", "Print label?"};
            break;
        case SetupColumn::kPrintTic:
            heading = {"lblPrintTic", "Print tic?"};
            break;
        case SetupColumn::kMajorMinor:
            heading = {"lblMajorMinor", "Major/minor?"};
            break;
    }
    // A name passed in by the caller replaces the column's own, for example when a screen needs
    // two headings for one column.
    return screen.Add<Label>(QString::fromLatin1(name != nullptr ? name : heading.name),
                             QString::fromLatin1(heading.caption), place,
                             {.align = Qt::AlignLeft | Qt::AlignVCenter});
}

}  // namespace tavix
