/*
 * Builds the report as an in-memory rich-text document and saves it as OpenDocument text. Build
 * appends at one cursor: the logo if it loads, the title, then a heading and a two-column table
 * for each row. Write runs Build, encodes the result into a memory buffer and passes the finished
 * bytes to the atomic file writer, so a failed encoding returns before the target path is touched.
 */
#include "io/dataexport/CWordReportDocument.h"

#include "platform/sys/files/FileUtil.h"

#include <QBuffer>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>
#include <QUrl>

namespace {

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

std::unique_ptr<QTextDocument> CWordReportDocument::Build(const std::string& logoPath,
                                                           const std::vector<std::string>& captions,
                                                           const std::vector<WordReportRow>& rows)
{
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor cursor(doc.get());
    const QImage logo(Q(logoPath));
    if (!logo.isNull()) {
        // The image format finds its picture by resource name, so this URL and the name set on the
        // format must stay the same.
        doc->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("logo.png")), logo);
        QTextImageFormat image;
        image.setName(QStringLiteral("logo.png"));
        image.setWidth(logo.width());
        image.setHeight(logo.height());
        cursor.insertImage(image);
        cursor.insertBlock();
    }
    QTextCharFormat title;
    title.setFontPointSize(16);
    title.setFontWeight(QFont::Bold);
    cursor.insertText(QString::fromLatin1(kTitle), title);

    QTextCharFormat heading;
    heading.setFontPointSize(12);
    heading.setFontWeight(QFont::Bold);
    QTextCharFormat plain;
    plain.setFontPointSize(10);
    QTextTableFormat tableFormat;
    tableFormat.setBorder(0.5);
    tableFormat.setCellPadding(2);
    tableFormat.setCellSpacing(0);
    tableFormat.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    for (const WordReportRow& row : rows) {
        // Inserting a table leaves the cursor in its first cell; without this move the next data
        // set would be nested inside the previous table.
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
        cursor.insertBlock();
        cursor.insertText(Q(row.well + "  -  " + row.date), heading);
        cursor.insertBlock();
        // With no captions Qt creates no table and returns null, but the loop below then never
        // runs and the pointer is not used.
        QTextTable* table = cursor.insertTable(static_cast<int>(captions.size()), 2, tableFormat);
        for (size_t i = 0; i < captions.size(); ++i) {
            table->cellAt(static_cast<int>(i), 0).firstCursorPosition().insertText(Q(captions[i]), plain);
            // A row with fewer values than captions gets blank cells for the rest; values beyond
            // the captions are ignored.
            const std::string value = i < row.values.size() ? row.values[i] : std::string();
            table->cellAt(static_cast<int>(i), 1).firstCursorPosition().insertText(Q(value), plain);
        }
    }
    return doc;
}

bool CWordReportDocument::Write(const std::string& path, const std::string& logoPath,
                                const std::vector<std::string>& captions, const std::vector<WordReportRow>& rows)
{
    const auto doc = Build(logoPath, captions, rows);
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&bytes, "odf");
    if (!writer.write(doc.get()))
        return false;
    return files::WriteFileAtomic(path, std::string(bytes.data().constData(), static_cast<size_t>(bytes.size())));
}
