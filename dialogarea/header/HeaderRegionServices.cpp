// What the rest of the editor asks of all the fields of the current header form: flag them
// changed after the header was replaced, the CC list as one line, the values the server
// changed on its own, and the field values the template chooser takes.
#include "clsFieldValue.h"
#include "clsHeaderInstance.h"
#include "clsHeaderState.h"
#include "shared/editorutil/modXMLUtilities.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using modAppTrace::GlobalTrace;
using trace::Procedure;

void clsHeaderInstance::FlagAllRegionsAsChanged() {
    Procedure proc(QStringLiteral("clsHeaderInstance.FlagAllRegionsAsChanged"));
    proc.logged([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
        proc.step();
        // Hidden fields hold the selected grid row's values: they count only with a row.
        const bool includeHidden =
            m_headerGrid && m_headerGrid->SelectionIsRequired() && currentState().SelectedRows().length() > 0;
        for (const auto& region : m_regions) {
            proc.step();
            if (region->IsVisible() ? region->IsEditable() : includeHidden) region->setChanged(true);
        }
        proc.step();
        currentState().Flush();
    });
}

QString clsHeaderInstance::CurrentContactList() {
    Procedure proc(QStringLiteral("clsHeaderInstance.CurrentContactList"));
    return proc.logged([&] {
        if (!m_ccListRegion) return QString();
        proc.step();
        // The list keeps a contact per line, with the blanks its display rule leaves around
        // empty fields (a missing middle initial); the line shows each name as a name.
        QStringList names;
        for (const QString& line : m_ccListRegion->FieldValueObject().DisplayValue().split(QLatin1Char('\n')))
            if (const QString name = line.simplified(); !name.isEmpty()) names << name;
        return names.join(QStringLiteral(", "));
    });
}

QString clsHeaderInstance::UpdateRegion(const xml::Node& objFieldValuePair, bool bResetChanged) {
    Procedure proc(QStringLiteral("clsHeaderInstance.UpdateRegion"));
    return proc.logged([&] {
        proc.step();
        const QString fieldTypeID = modXMLUtilities::ChildNodeValue(objFieldValuePair, QStringLiteral("fieldTypeID"));
        if (fieldTypeID.isEmpty()) return QString();
        if (!m_regions.Contains(fieldTypeID)) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to find field ") + fieldTypeID, 2);
            return QString();
        }
        header::Region& region = *m_regions.Item(fieldTypeID);
        // The node holds the patient's values.
        proc.ignoring([&] {
            GlobalTrace(proc.source(),
                        QStringLiteral("Updating ") + region.description() + QStringLiteral(" with the following:\r\n") +
                            objFieldValuePair.xml(),
                        TRACE_LEVEL::tlHEAVYDEBUG);
        });
        proc.ignoring([&] { region.InitValue(objFieldValuePair); });
        // The server's own change needs no confirm.
        if (bResetChanged) proc.ignoring([&] { region.setChanged(false); });
        return region.description();
    });
}

QString clsHeaderInstance::CurrentKeyRegionDisplay(qint32 lFieldTypeID) {
    const QString key = QString::number(lFieldTypeID);
    if (!m_regions.Contains(key)) return QString();
    Procedure proc(QStringLiteral("clsHeaderInstance.CurrentKeyRegionDisplay"));
    return proc.ignoring([&] { return m_regions.Item(key)->FieldValueObject().DisplayValue(); });
}

QString clsHeaderInstance::CurrentKeyRegionID(qint32 lFieldTypeID) {
    const QString key = QString::number(lFieldTypeID);
    if (!m_regions.Contains(key)) return QString();
    Procedure proc(QStringLiteral("clsHeaderInstance.CurrentKeyRegionID"));
    return proc.ignoring([&] { return m_regions.Item(key)->FieldValueObject().UploadValue(); });
}

QString clsHeaderInstance::ExamType() {
    Procedure proc(QStringLiteral("clsHeaderInstance.ExamType"));
    return proc.logged([&] { return m_headerGrid ? m_headerGrid->ExamType() : QString(); });
}
