// Found before Qt's own header by every source of src/core (see QtWidgets/qtwidgets-config.h).
#error "src/core is headless: printers and print dialogs belong to src/ui"
