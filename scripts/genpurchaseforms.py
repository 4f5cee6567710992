#!/usr/bin/env python3
# Writes the designer forms of the split-buy cash-in screens of the
# credit-token purchase: plugins/payment/quendal_purchase/forms/
# (wgttarvik15.ui, wgttarvik17.ui, wgttarvikmarket.ui). Run from the tree's root.
import html, os
OUT=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'plugins', 'payment', 'quendal_purchase', 'forms') + '/'
os.makedirs(OUT, exist_ok=True)
def esc(t): return html.escape(t, quote=True)
def prop_rect(x,y,w,h): return f'<property name="geometry"><rect><x>{x}</x><y>{y}</y><width>{w}</width><height>{h}</height></rect></property>'
def size(name,w,h): return f'<property name="{name}"><size><width>{w}</width><height>{h}</height></size></property>'
def text(t): return "<property name=\"text\"><string>" + esc(t) + "</string></property>"
def align(a): return f'<property name="alignment"><set>{a}</set></property>'
WRAP='<property name="wordWrap"><bool>true</bool></property>'
NOFOCUS='<property name="focusPolicy"><enum>Qt::NoFocus</enum></property>'
DISABLED='<property name="enabled"><bool>false</bool></property>'
def policy(h,v): return f'<property name="sizePolicy"><sizepolicy hsizetype="{h}" vsizetype="{v}"><horstretch>0</horstretch><verstretch>0</verstretch></sizepolicy></property>'
PANEL='<property name="frameShape"><enum>QFrame::StyledPanel</enum></property><property name="frameShadow"><enum>QFrame::Raised</enum></property>'
def margins(l,t,r,b): return ''.join(f'<property name="{n}Margin"><number>{v}</number></property>' for n,v in (('left',l),('top',t),('right',r),('bottom',b)))
def spacing(s): return f'<property name="spacing"><number>{s}</number></property>'
def widget(cls,name,*props,children=''):
    return f'<widget class="{cls}" name="{name}">\n' + '\n'.join(props) + ('\n' if props else '') + children + '</widget>\n'
def layout(cls,name,props,items):
    return f'<layout class="{cls}" name="{name}">\n{props}\n' + ''.join(items) + '</layout>\n'
def item(content, row=None, col=None):
    pos = '' if row is None else f' row="{row}" column="{col}"'
    return f'<item{pos}>{content}</item>\n'
def spacer(name, orient, stype, w, h):
    o = 'Qt::Vertical' if orient=='v' else 'Qt::Horizontal'
    return f'<spacer name="{name}"><property name="orientation"><enum>{o}</enum></property><property name="sizeType"><enum>QSizePolicy::{stype}</enum></property>{size("sizeHint",w,h)}</spacer>'
HOWTO='Insert notes individually. Wait until the amount is displayed. Then select "Pay".'
FEE='<b> Cash Handling Fee</b>'

def tokens(gridname, sp):
    (tw,th),(bw,bh),(lw,lh),(rw,rh),(gw,gh) = sp
    lab = lambda n: widget('QLabel', n, text('TextLabel'), align('Qt::AlignCenter'), WRAP)
    btn = lambda n: widget('QPushButton', n, size('minimumSize',200,100), NOFOCUS, text(''))
    items = [
        item(spacer('verticalSpacerTop','v','Expanding',tw,th),0,1),
        item(lab('l1Price'),1,1), item(lab('l2Price'),1,3),
        item(spacer('horizontalSpacerLeft','h','Expanding',lw,lh),2,0),
        item(btn('b1Token'),2,1),
        item(spacer('horizontalSpacerGap','h','Maximum',gw,gh),2,2),
        item(btn('b2Token'),2,3),
        item(spacer('horizontalSpacerRight','h','Expanding',rw,rh),2,4),
        item(lab('l1Description'),3,1), item(lab('l2Description'),3,3),
        item(spacer('verticalSpacerBottom','v','Expanding',bw,bh),4,1),
    ]
    return layout('QGridLayout', gridname, '', items)

TOKEN_STYLE='''#b1Token, #b2Token { border: 3px solid grey; border-radius: 10px; background-position: center; background-repeat: no-repeat; }
#b1Token { background-image: url(:/logo/solo.png); }
#b2Token { background-image: url(:/logo/split.png); }
#b1Token:pressed, #b2Token:pressed, #b1Token:disabled, #b2Token:disabled { background-color: grey; }
#l1Price, #l2Price, #l1Description, #l2Description { font-weight: bold; font-size: 18px; background: transparent; }
#l1Price, #l2Price { color: black; }
#l1Description, #l2Description { color: red; }
'''

def default_form(kind):
    big = kind == 17
    name = f'WgtTarvik{kind}'
    W,H = (1280,800) if big else (1024,640)
    img = ':/icons/big/' if big else ':/icons/small/'
    f = lambda a,b: b if big else a
    style = f'''#{name} {{ background: transparent; }}
#lTextAmount {{ color: white; font: bold {f(26,34)}pt "Arial"; background: transparent; }}
#lProviderName {{ color: #727272; font: bold {f(20,22)}pt "Arial"; background: transparent; }}
#lHowToPay, #lTextToPay, #lToPay, #lTextCommission, #lCommission, #lAmountDescription, #customAmount, #customAmountText {{ color: white; font: bold {f(14,16)}pt "Arial"; background: transparent; }}
#lAmount {{ color: black; font: bold {f(32,36)}pt "Arial"; background: white; border-radius: 10px; }}
#fFrame {{ border-image: url({img}red_frame_background.png); border: none; margin: 0px; padding: 0px; }}
#fFramePaymentData {{ border-image: url({img}grey_frame_background.png); border: none; margin: 0px; padding: 0px; }}
#pbBack, #pbNext {{ color: white; font: bold {f(22,24)}pt "Arial"; padding-top: {f(60,65)}px; border: none; }}
#pbBack {{ background-image: url({img}back.png); }}
#pbBack:pressed {{ background-image: url({img}back_pressed.png); }}
#pbBack:disabled {{ background-image: url({img}back_blocked.png); }}
#pbNext {{ background-image: url({img}next.png); }}
#pbNext:pressed {{ background-image: url({img}next_pressed.png); }}
#pbNext:disabled {{ background-image: url({img}next_blocked.png); }}
#pbTest {{ border-image: url({img}bottom_button.png); color: white; font: bold {f(22,24)}pt "Arial"; }}
#pbTest:pressed {{ border-image: url({img}bottom_button_pressed.png); }}
#pbTest:disabled {{ border-image: url({img}bottom_button_blocked.png); }}
''' + TOKEN_STYLE
    g = lambda a,b: b if big else a
    m0 = margins(0,0,0,0)
    rowc = widget('QWidget','widget_4', children=layout('QHBoxLayout','horizontalLayout_2', m0, [
        item(widget('QLabel','lTextCommission', text(FEE))),
        item(widget('QLabel','lCommission', text(''), align('Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter')))]))
    rowt = widget('QWidget','widget_3', children=layout('QHBoxLayout','horizontalLayout', m0, [
        item(widget('QLabel','lTextToPay', text('To pay'))),
        item(widget('QLabel','lToPay', text(''), align('Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter')))]))
    inner = widget('QWidget','widget', prop_rect(*g((370,20,371,201),(480,23,421,261))), children=layout('QVBoxLayout','verticalLayout_2', spacing(10)+m0, [
        item(widget('QLabel','lAmount', text(''), align('Qt::AlignCenter'))),
        item(widget('QLabel','lAmountDescription', text(''), align('Qt::AlignLeft|Qt::AlignTop'), WRAP)),
        item(widget('QWidget','widget_2', children=layout('QVBoxLayout','layoutCommissionAndToPay', m0, [item(rowc), item(rowt)]))),
    ]))
    frame = widget('QFrame','fFrame', prop_rect(*g((129,10,765,229),(157,10,966,289))),
                   size('minimumSize',*g((765,229),(966,289))), size('maximumSize',*g((765,229),(966,289))), PANEL,
                   children=widget('QLabel','lTextAmount', prop_rect(*g((20,20,341,61),(40,20,436,84))), text('Inserted amount:'))
                   + widget('QLabel','lHowToPay', prop_rect(*g((10,90,371,111),(40,140,400,130))), text(HOWTO), align('Qt::AlignLeft|Qt::AlignTop'), WRAP)
                   + inner)
    grid_sp = g(((20,11),(20,12),(3,20),(2,20),(13,20)), ((20,40),(20,40),(40,20),(40,20),(20,20)))
    pdsize = [size('minimumSize',765,229), size('maximumSize',765,229)] if not big else [size('minimumSize',966,289)]
    data = widget('QFrame','fFramePaymentData', prop_rect(*g((129,246,765,229),(57,315,1191,289))), *pdsize, PANEL,
                  children=widget('QLabel','lProviderIcon', prop_rect(*g((83,30,135,75),(100,70,180,100))), text(''))
                  + widget('QLabel','lProviderName', prop_rect(*g((20,130,261,71),(40,180,300,60))), text(''), align('Qt::AlignHCenter|Qt::AlignTop'), WRAP)
                  + widget('QWidget','wTokens', prop_rect(*g((290,0,461,221),(430,0,751,281))), children=tokens('gridLayout', grid_sp)))
    # The buttons at their pictures' size, which are drawn unscaled.
    back = widget('QPushButton','pbBack', prop_rect(*g((24,500,238,126),(23,623,297,158))), NOFOCUS, text('Back'))
    nxt = widget('QPushButton','pbNext', prop_rect(*g((762,500,238,126),(959,623,297,158))), NOFOCUS, text('Pay'))
    test = widget('QPushButton','pbTest', prop_rect(*g((390,500,235,125),(510,620,297,158))), DISABLED, NOFOCUS, text('Test bill'))
    form = widget('QWidget', name, prop_rect(0,0,W,H), policy('Fixed','Fixed'), size('minimumSize',W,H), size('maximumSize',W,H),
                  f'<property name="windowTitle"><string>Form</string></property>',
                  f'<property name="styleSheet"><string notr="true">{esc(style)}</string></property>',
                  children=frame + back + nxt + data + test)
    return name, form

def market_form():
    name='WgtTarvikMarket'
    style='''* { font-family: "Roboto"; }
#fFrame { background: #E8291A; border: none; }
#fFramePaymentData { background: white; border: none; }
#widgetProviderIconAndName { border: 2px solid rgb(241, 241, 241); }
#widgetCommissionAndToPay { border-top: 2px solid rgb(236, 102, 99); border-bottom: 2px solid rgb(236, 102, 99); }
#pbBack, #pbNext, #pbTest { border: none; background: #E8291A; color: white; font-size: 30pt; }
#pbBack { text-align: left; padding-left: 30px; }
#pbNext { text-align: right; padding-right: 30px; }
#pbBack:pressed, #pbNext:pressed, #pbTest:pressed { background: black; color: white; }
#pbBack:disabled, #pbNext:disabled, #pbTest:disabled { background: rgb(231, 228, 228); color: rgb(149, 147, 147); }
#lHowToPay, #lAmountDescription { color: white; font-size: 14pt; }
#lTextAmount { color: white; font-size: 30pt; }
#lAmount { font-size: 30pt; font-weight: bold; color: rgb(255, 182, 181); }
#lCommission, #lToPay, #customAmount { font-size: 20pt; font-weight: bold; color: rgb(255, 182, 181); }
#lTextCommission, #lTextToPay, #customAmountText { color: white; font-size: 14pt; }
''' + TOKEN_STYLE
    m0 = margins(0,0,0,0)
    amount = widget('QWidget','widgetAmount', children=layout('QHBoxLayout','horizontalLayout_2', spacing(10)+m0, [
        item(widget('QLabel','lTextAmount', text('Inserted amount:'))),
        item(widget('QLabel','lAmount')),
        item(spacer('horizontalSpacerAmount','h','Expanding',40,20))]))
    col = lambda wname, lname, vname, tname, ttext: widget('QWidget', wname, children=layout('QVBoxLayout', lname, m0, [
        item(widget('QLabel', vname, text(''))), item(widget('QLabel', tname, text(ttext)))]))
    ctp = widget('QWidget','widgetCommissionAndToPay', children=layout('QHBoxLayout','layoutCommissionAndToPay', spacing(0)+margins(0,10,0,10), [
        item(col('widgetCommission','verticalLayout_2','lCommission','lTextCommission',FEE)),
        item(col('widgetToPay','verticalLayout_3','lToPay','lTextToPay','To pay'))]))
    frame = widget('QFrame','fFrame', PANEL, children=layout('QVBoxLayout','verticalLayout_4', spacing(20)+margins(30,30,30,30), [
        item(widget('QLabel','lHowToPay', text(HOWTO))), item(amount), item(ctp), item(widget('QLabel','lAmountDescription'))]))
    box = widget('QWidget','widgetProviderIconAndName', policy('Fixed','Fixed'), size('minimumSize',180,150), size('maximumSize',180,150),
                 children=layout('QVBoxLayout','verticalLayout_5', spacing(6)+margins(9,9,9,9), [
                     item(widget('QLabel','lProviderIcon', align('Qt::AlignCenter'))),
                     item(widget('QLabel','lProviderName', align('Qt::AlignCenter'), WRAP))]))
    left = widget('QWidget','widget_2', policy('Maximum','Preferred'), children=layout('QVBoxLayout','verticalLayout_6', spacing(0)+margins(30,30,0,30), [
        item(box), item(spacer('verticalSpacerBox','v','Expanding',20,40))]))
    data = widget('QFrame','fFramePaymentData', PANEL, children=layout('QHBoxLayout','horizontalLayout_4', spacing(20)+m0, [
        item(left), item(widget('QWidget','wTokens', children=tokens('gridLayout_2', ((20,215),(20,40),(40,20),(40,20),(40,20)))))]))
    bar = widget('QWidget','widget', policy('Preferred','Fixed'), size('minimumSize',0,100), size('maximumSize',16777215,100),
                 children=layout('QHBoxLayout','horizontalLayout', spacing(2)+m0, [
                     item(widget('QPushButton','pbBack', policy('Minimum','Expanding'), NOFOCUS, text('< Back'))),
                     item(widget('QPushButton','pbTest', policy('Preferred','Expanding'), DISABLED, NOFOCUS, text('Test bill'))),
                     item(widget('QPushButton','pbNext', policy('Minimum','Expanding'), NOFOCUS, text('Pay >')))]))
    form = widget('QWidget', name, prop_rect(0,0,1280,1024),
                  f'<property name="styleSheet"><string notr="true">{esc(style)}</string></property>',
                  children=layout('QVBoxLayout','verticalLayout', spacing(0)+m0, [item(frame), item(data), item(bar)]))
    return name, form

for name, form in (default_form(15), default_form(17), market_form()):
    with open(OUT + name.lower() + '.ui', 'w') as fh:
        fh.write('<?xml version="1.0" encoding="UTF-8"?>\n<ui version="4.0">\n' + f'<class>{name}</class>\n' + form + '<resources/>\n<connections/>\n</ui>\n')

