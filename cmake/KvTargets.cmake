# Shared settings of the project's libraries and programs.

# Every target finds headers from src/ ("core/document/schedule.h", "ui/main/mainwindow.h"); which
# folder may include which is the layer rule, checked by cmake/KvLayers.cmake.
# The three libraries precompile the outside headers their sources use most (each list holds the
# one before it: the document's are Qt6::Core only, kvcore's Qt6::Gui and never a widget). A
# source still includes what it uses: -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them.
set(KV_PCH_kvdocument <QByteArray> <QDir> <QFile> <QFileInfo> <QString> <QStringList>
    <algorithm> <array> <optional> <vector>)
set(KV_PCH_kvcore ${KV_PCH_kvdocument} <QColor> <QDate> <QFont> <QHash> <QImage> <QList>
    <QLocale> <QPageLayout> <QPageSize> <QPainter> <QPdfWriter> <QRect> <QRegularExpression>
    <cmath> <functional>)
set(KV_PCH_kvui ${KV_PCH_kvcore} <QAction> <QApplication> <QCheckBox> <QComboBox>
    <QCoreApplication> <QDialog> <QDialogButtonBox> <QGridLayout> <QGroupBox> <QHBoxLayout>
    <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QPlainTextEdit> <QPrinter>
    <QPushButton> <QRadioButton> <QScreen> <QSpinBox> <QTableWidget> <QVBoxLayout> <QWidget>)

function(kv_target target)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  if(DEFINED KV_PCH_${target})
    target_precompile_headers(${target} PRIVATE ${KV_PCH_${target}})
  endif()
endfunction()

# Headers of the guard folder shadow Qt's configuration headers, so an include of a library
# the layer must not use stops the build with a clear message.
function(kv_guard target guard)
  target_include_directories(${target} BEFORE PRIVATE ${PROJECT_SOURCE_DIR}/cmake/guards/${guard})
endfunction()
