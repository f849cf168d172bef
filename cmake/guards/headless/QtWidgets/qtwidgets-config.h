// Found before Qt's own header by every source of src/core: the headless layers paint on a
// QPainter they are given and never include a widget or print-support header.
#error "src/core is headless: widgets and printers belong to src/ui"
