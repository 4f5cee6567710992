import QtQuick 2.15

// One edge line of an image (line, in the image's pixels), stretched over a
// band of the screen beside the scene; read only while there is a band.
Image {
    property url image
    property rect line
    source: visible ? image : ""
    sourceClipRect: line
    visible: width > 0 && height > 0
}
