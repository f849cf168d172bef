// Found before Qt's own header by every source of src/core/document: the document links
// Qt6::Core only; colours are numbers there and painting belongs to the board layer.
#error "src/core/document uses Qt6::Core only: no QtGui header here"
