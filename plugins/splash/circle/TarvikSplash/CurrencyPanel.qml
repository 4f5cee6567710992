import QtQuick 2.0
import QtQuick.XmlListModel 2.0

Image {
    id: panel
    source: "img/currency.png"
    property int maxReply: 65536

    FontLoader { id: caption; source: "img/font/PTC55F.ttf" }

    function escaped(s) { return s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;") }

    XmlListModel {
        id: rates
        query: "/gesmes:Envelope/Cube/Cube/Cube[contains(@currency,'USD') or contains(@currency,'ZAR') or contains(@currency,'GBP')]"
        namespaceDeclarations: "declare namespace gesmes='http://www.gesmes.org/xml/2002-08-01'; declare default element namespace 'http://www.ecb.int/vocabulary/2002-08-01/eurofxref';"
        XmlRole { name: "currency"; query: "@currency/string()" }
        XmlRole { name: "rate"; query: "@rate/string()" }
        onStatusChanged: {
            if (status !== XmlListModel.Ready || count === 0)
                return
            console.debug("rates", count)
            var rand = 0, randRow = -1
            for (var i = 0; i < count; ++i)
                if (get(i).currency === "ZAR") { rand = parseFloat(get(i).rate); randRow = i; break }
            if (!(rand > 0))
                rand = 0
            var parts = []
            for (var j = 0; j < count; ++j) {
                var row = get(j)
                console.debug(row.currency, row.rate)
                if (j === randRow) {
                    parts.push("<b>EUR</b> ECB - " + rand + "R")
                    continue
                }
                var r = parseFloat(row.rate)
                // A rate of 0 or one that is no number cannot divide.
                if (!(r > 0) || !isFinite(r))
                    continue
                parts.push("<b>" + escaped(row.currency) + "</b> ECB - " + (rand / r).toFixed(4) + "R")
            }
            text.text = parts.join(" | ")
        }
    }

    function load() {
        if (ratesServer === "")
            return
        var xhr = new XMLHttpRequest()
        xhr.onreadystatechange = function() {
            if (xhr.readyState === XMLHttpRequest.DONE && xhr.status === 200
                    && xhr.responseText.length <= maxReply)
                rates.xml = xhr.responseText
        }
        xhr.open("GET", ratesServer + "/stats/eurofxref/eurofxref-daily.xml")
        xhr.send()
    }

    Text {
        id: text
        objectName: "currencyText"
        anchors.centerIn: parent
        font.family: caption.name
        font.pixelSize: 14
        textFormat: Text.RichText
        text: "Loading..."
    }
    Component.onCompleted: load()
}
