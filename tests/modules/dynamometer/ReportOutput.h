#pragma once
// A printed report to be looked at: every page to a PDF under test-output/dyno_print/, and each
// page to a PNG, drawn straight onto a 150 dpi picture of the landscape sheet (quarter-inch
// margin) and, where pdftoppm is installed, through the PDF at 100 dpi.
#include "model/print/CAnalysisPrintJob.h"
#include "model/analysis/CTestAnalysis.h"
#include "platform/gdi/CPrintInfo.h"
#include "platform/gdi/CPrintJob.h"
#include "platform/gdi/CRecordingDC.h"
#include "support/TestOutput.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace dynoreport {

inline void WriteReport(CTestAnalysis& a, const std::string& name)
{
    const std::filesystem::path dir = std::filesystem::path(testsupport::OutputDir()) / "dyno_print";
    std::filesystem::create_directories(dir);
    CAnalysisPrintJob job(a);
    std::string error;
    const std::string pdf = (dir / (name + ".pdf")).string();
    ASSERT_EQ(CPrintJob::PrintToPdf(job, pdf, true, &error), 1) << error;
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
    CPrintInfo info;
    ASSERT_EQ(a.PreparePrinting(&info), 1);
    const int pages = static_cast<int>(info.GetMaxPage());
    for (int page = 1; page <= pages; ++page) {
        QImage image(1650, 1275, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setDotsPerMeterX(5906);
        image.setDotsPerMeterY(5906);
        {
            QPainter painter(&image);
            painter.translate(37.5, 37.5);  // the quarter-inch margin
            CRecordingDC screen(&painter);
            screen.SetMapMode(MM_TWIPS);
            CTestAnalysis::BeginPrinting(&screen, &info);
            info.m_nCurPage = static_cast<UINT>(page);
            a.PrintPage(&screen, &info);
            CTestAnalysis::EndPrinting();
        }
        const std::string png = (dir / (name + "_" + std::to_string(page) + ".png")).string();
        ASSERT_TRUE(image.save(QString::fromStdString(png)));
    }
    if (std::system("command -v pdftoppm >/dev/null 2>&1") == 0) {
        const std::string command =
            "pdftoppm -r 100 -png '" + pdf + "' '" + (dir / (name + "_pdf")).string() + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
}

} // namespace dynoreport
