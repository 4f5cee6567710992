#!/usr/bin/env python3
"""Writes the default skin's designer forms for both screen sizes.

The 1280x1024 forms (suffix 17) are described once below; the 1024x768 forms
(suffix 15) are the same forms scaled by 0.8, with their own image folder and
keyboard sizes. Run from the tree's root: scripts/genskinforms.py
"""
import os
from xml.sax.saxutils import escape

ROOT = 'plugins/forms/qdefault'


class Layout:
    def __init__(self, suffix, scale, img, full, small, pad):
        self.suffix, self.s, self.img = suffix, scale, img
        self.full, self.small, self.pad = full, small, pad

    def px(self, v):
        return int(round(v * self.s))

    def pt(self, v):
        return int(round(v * self.s)) if self.s != 1 else v


# Keyboard geometry per build: key w, key h, spacing, frame w, frame h.
L17 = Layout('17', 1.0, ':/icons/big/', (83, 81, 4, 1232, 427), (83, 81, 4, 1232, 281), (133, 8, 431, 602))
L15 = Layout('15', 0.8, ':/icons/small/', (66, 64, 3, 975, 338), (66, 64, 3, 975, 221), (105, 8, 355, 460))


class W:
    def __init__(self, cls, name, geom=None, text=None, style=None, align=None, wrap=False, nofocus=False,
                 children=(), layout=None, props=None, tr=True, fixed=None, raw=(), policy=None, attrs=None):
        self.cls, self.name, self.geom, self.text, self.style = cls, name, geom, text, style
        self.align, self.wrap, self.nofocus, self.children = align, wrap, nofocus, list(children)
        self.layout, self.props, self.tr, self.fixed = layout, props or {}, tr, fixed
        self.raw, self.policy, self.attrs = list(raw), policy, attrs or {}


class Lay:
    def __init__(self, cls, name, items, margins=(0, 0, 0, 0), spacing=None, stretch=None, hspacing=None,
                 vspacing=None):
        self.cls, self.name, self.items, self.margins, self.spacing = cls, name, items, margins, spacing
        self.stretch, self.hspacing, self.vspacing = stretch, hspacing, vspacing


class Cell:
    """A grid layout item at row, column with its spans."""
    def __init__(self, item, row, column, rows=1, columns=1, align=None):
        self.item, self.row, self.column, self.rows, self.columns = item, row, column, rows, columns
        self.align = align


def prop(name, inner):
    return '<property name="%s">%s</property>' % (name, inner)


def geom_xml(g):
    x, y, w, h = g
    return prop('geometry', '<rect><x>%d</x><y>%d</y><width>%d</width><height>%d</height></rect>' % (x, y, w, h))


def size_xml(name, w, h):
    return prop(name, '<size><width>%d</width><height>%d</height></size>' % (w, h))


def string_xml(text, tr):
    return '<string%s>%s</string>' % ('' if tr else ' notr="true"', escape(text, {'"': '&quot;'}))


def widget_xml(w, L, scaled=True):
    out = ['<widget class="%s" name="%s">' % (w.cls, w.name)]
    for k, v in w.attrs.items():
        out.append('<attribute name="%s">%s</attribute>' % (k, v))
    if w.geom is not None:
        g = [L.px(v) for v in w.geom] if scaled else list(w.geom)
        out.append(geom_xml(g))
    if w.policy is not None:
        out.append(prop('sizePolicy', '<sizepolicy hsizetype="%s" vsizetype="%s"><horstretch>0</horstretch>'
                                      '<verstretch>0</verstretch></sizepolicy>' % w.policy))
    if w.fixed is not None:
        fw, fh = w.fixed
        out.append(size_xml('minimumSize', fw, fh))
        out.append(size_xml('maximumSize', fw, fh))
    if w.nofocus:
        out.append(prop('focusPolicy', '<enum>Qt::NoFocus</enum>'))
    if w.style:
        out.append(prop('styleSheet', string_xml(w.style, False)))
    if w.text is not None:
        out.append(prop('text', string_xml(w.text, w.tr)))
    if w.align:
        out.append(prop('alignment', '<set>%s</set>' % w.align))
    if w.wrap:
        out.append(prop('wordWrap', '<bool>true</bool>'))
    for k, v in w.props.items():
        out.append(prop(k, v))
    if w.layout is not None:
        out.append(layout_xml(w.layout, L))
    out.extend(w.raw)
    for c in w.children:
        out.append(widget_xml(c, L, scaled))
    out.append('</widget>')
    return '\n'.join(out)


def layout_xml(lay, L):
    stretch = ' stretch="%s"' % lay.stretch if lay.stretch else ''
    out = ['<layout class="%s" name="%s"%s>' % (lay.cls, lay.name, stretch)]
    if lay.spacing is not None:
        out.append(prop('spacing', '<number>%d</number>' % L.px(lay.spacing)))
    for key, v in (('horizontalSpacing', lay.hspacing), ('verticalSpacing', lay.vspacing)):
        if v is not None:
            out.append(prop(key, '<number>%d</number>' % L.px(v)))
    for side, m in zip(('leftMargin', 'topMargin', 'rightMargin', 'bottomMargin'), lay.margins):
        if m is None:
            continue
        out.append(prop(side, '<number>%d</number>' % L.px(m)))
    for it in lay.items:
        head = '<item>'
        if isinstance(it, Cell):
            head = '<item row="%d" column="%d" rowspan="%d" colspan="%d"%s>' % (
                it.row, it.column, it.rows, it.columns, ' alignment="%s"' % it.align if it.align else '')
            it = it.item
        if isinstance(it, Lay):
            out.append(head + layout_xml(it, L) + '</item>')
        elif isinstance(it, Spacer):
            out.append(head + spacer_xml(it) + '</item>')
        else:
            out.append(head + widget_xml(it, L) + '</item>')
    out.append('</layout>')
    return '\n'.join(out)


RICH = ('<customwidgets><customwidget><class>QwwRichTextButton</class><extends>QPushButton</extends>'
        '<header>wwwidgets/qwwrichtextbutton.h</header></customwidget></customwidgets>')


def write_form(path, top, L, custom='', scaled=True):
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n<ui version="4.0">\n<class>%s</class>\n%s\n%s'
            '<resources/>\n<connections/>\n</ui>\n' % (top.name, widget_xml(top, L, scaled), custom))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


# ---------------------------------------------------------------- styles

def bottom_button(L, name, image, blocked):
    i = L.img
    return ('#%(n)s { border-image: url(%(i)s%(b)s.png); color: white; font: bold %(f)dpt "Arial"; '
            'padding-top: %(p)dpx; }\n#%(n)s:pressed { border-image: url(%(i)s%(b)s_pressed.png); }\n'
            '#%(n)s:disabled { border-image: url(%(i)s%(d)s.png); }\n'
            % {'n': name, 'i': i, 'b': image, 'd': blocked, 'f': L.pt(24), 'p': L.px(65)})


def back_next(L, back_blocked='back_blocked'):
    return bottom_button(L, 'pbBack', 'back', back_blocked) + bottom_button(L, 'pbNext', 'next', 'next_blocked')


def icon(L, name, image):
    return '#%s { background: url(%s%s.png) no-repeat center; }\n' % (name, L.img, image)


def frame(L, name='fFrame', image='red_frame_background'):
    return '#%s { border-image: url(%s%s.png); }\n' % (name, L.img, image)


def label_font(L, size, bold=True, colour='white', family='Arial'):
    return 'color: %s; font: %s%dpt "%s"; background: transparent;' % (colour, 'bold ' if bold else '', L.pt(size),
                                                                     family)


def top(name, L, children, style='', w=1280, h=800):
    return W('QWidget', name, (0, 0, w, h), style=style or None, children=children, fixed=(L.px(w), L.px(h)),
             props={'windowTitle': string_xml('Form', False)})


INSTRUCTIONS = 'Insert notes individually. Wait until the amount is displayed. Then select "Pay".'
BACK_Y = 631
LEFT_X, MID_X, RIGHT_X = 24, 491, 959


def bb(name, text, x):
    return W('QPushButton', name, (x, BACK_Y, 297, 158), text=text, nofocus=True)


# ---------------------------------------------------------------- entry forms

def entry_panel(L, wide_caption):
    cap = 22 if wide_caption else 18
    pad = 'padding-bottom: 2px;' if wide_caption else ''
    return W('QFrame', 'fPaymentField', (24, 20, 930, 147), children=[
        W('QLineEdit', 'leField', (15, 10, 900, 84),
          style='background: white; border-radius: %dpx; color: black; font: bold %dpt "Courier New"; '
                'padding-left: %dpx; %s' % (L.px(10), L.pt(52), L.px(10), pad)),
        W('QLabel', 'lFieldCaption', (15, 100, 600, 40), text='', style=label_font(L, cap, False),
          align='Qt::AlignLeft|Qt::AlignVCenter'),
        W('QLabel', 'lStep', (615, 100, 300, 40), text='', style=label_font(L, cap, False),
          align='Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter')])


# The delete picture carries its eraser at the left: the caption's padding
# keeps clear of it (the eraser ends at 103 of the 302 pixels).
DELETE_ICON_ROOM = 112


def delete_style(L):
    return ('#pbDelete { border-image: url(%(i)sdelete.png); color: white; font: bold %(f)dpt "Arial"; '
            'padding-left: %(p)dpx; }\n#pbDelete:pressed { border-image: url(%(i)sdelete_pressed.png); }\n'
            % {'i': L.img, 'f': L.pt(28), 'p': L.px(DELETE_ICON_ROOM)})


def keyboard_frame(L, w, h, x, y):
    # Placed in unscaled pixels: the keyboard has its own size per build.
    return W('QFrame', 'fKeyboard', None, layout=Lay('QVBoxLayout', 'verticalLayout', [], spacing=0),
             props={'geometry': '<rect><x>%d</x><y>%d</y><width>%d</width><height>%d</height></rect>'
                                % (x, y, w, h)})


def payment_number(L):
    kw, kh = L.pad[2], L.pad[3]
    kb = keyboard_frame(L, kw, kh, (L.px(1280) - kw) // 2, L.px(187))
    style = (frame(L, 'fPaymentField', 'red_field_background') + delete_style(L)
             + back_next(L, 'back_pressed_blocked')
             + '#lInfo { border-image: url(%spayment_info_frame.png); }\n' % L.img
             + '#lAdvert { border-image: url(%sno_advert2.png); }\n' % L.img)
    return top('WgtPaymentNumber' + L.suffix, L, [
        entry_panel(L, False),
        W('QPushButton', 'pbDelete', (954, 20, 302, 147), text='Delete', nofocus=True),
        W('QLabel', 'lInfo', (24, 187, 297, 424), text='', align='Qt::AlignCenter', wrap=True),
        kb,
        W('QLabel', 'lAdvert', (960, 187, 296, 424), text='', align='Qt::AlignCenter'),
        bb('pbBack', 'Back', LEFT_X), bb('pbNext', 'Next', RIGHT_X)], style)


def payment_text(L):
    kw, kh = L.full[3], L.full[4]
    kb = keyboard_frame(L, kw, kh, (L.px(1280) - kw) // 2, L.px(187))
    style = (frame(L, 'fPaymentField', 'red_field_background') + delete_style(L) + back_next(L)
             + '#fKeyboard { border-image: url(%skeyboard_background.png); }\n' % L.img)
    return top('WgtPaymentText' + L.suffix, L, [
        entry_panel(L, True),
        W('QPushButton', 'pbDelete', (954, 20, 302, 147), text='Delete', nofocus=True),
        kb,
        bb('pbBack', 'Back', LEFT_X), bb('pbNext', 'Next', RIGHT_X)], style)


def payment_buttons(L):
    i = L.img
    style = (frame(L, 'fPaymentField', 'red_field_background') + frame(L, 'wSteps', 'grey_stub_button')
             + 'QwwRichTextButton { border-image: url(%sgrey_button.png); color: #727272; font: bold %dpt "Arial"; }\n'
               'QwwRichTextButton:pressed { border-image: url(%sgrey_button_pressed.png); }\n'
             % (i, L.pt(32), i)
             + back_next(L, 'back_pressed_blocked'))
    buttons = []
    for n in range(8):
        row, col = divmod(n, 4)
        buttons.append(W('QwwRichTextButton', 'pb%d' % (n + 1), (24 + col * 311, 187 + row * 216, 297, 202),
                         text='', nofocus=True, tr=False))
    return top('WgtPaymentButtons' + L.suffix, L, [
        W('QFrame', 'fPaymentField', (24, 20, 991, 147), layout=Lay('QHBoxLayout', 'horizontalLayout_2', [
            W('QLabel', 'lFieldCaption', text='', style=label_font(L, 36), wrap=True,
              align='Qt::AlignLeft|Qt::AlignVCenter')], margins=(15, 0, 15, 0))),
        W('QWidget', 'wSteps', (1015, 20, 241, 147), layout=Lay('QHBoxLayout', 'horizontalLayout', [
            W('QLabel', 'lStep', text='', style=label_font(L, 42), align='Qt::AlignCenter'),
            W('QLabel', 'lStepText', text='step of', style=label_font(L, 18, False), align='Qt::AlignCenter'),
            W('QLabel', 'lStepTotal', text='', style=label_font(L, 42), align='Qt::AlignCenter')])),
        *buttons,
        bb('pbBack', 'Back', LEFT_X),
        W('QLabel', 'lInfo', (335, BACK_Y, 609, 158), text='', align='Qt::AlignCenter'),
        bb('pbNext', 'Next', RIGHT_X)], style)


# ---------------------------------------------------------------- money screens

def tarvik(L):
    white16 = label_font(L, 16, False)
    style = (frame(L) + frame(L, 'fFramePaymentData', 'grey_frame_background') + back_next(L)
             + '#customAmount, #customAmountText { %s }\n' % white16
             + '#lCommission, #lToPay { %s }\n' % label_font(L, 16))
    amounts = Lay('QVBoxLayout', 'verticalLayout_2', [
        W('QLabel', 'lAmount', text='', align='Qt::AlignCenter',
          style='background: white; border-radius: %dpx; color: black; font: bold %dpt "Arial";'
                % (L.px(10), L.pt(36)), props={'minimumSize': '<size><width>0</width><height>%d</height></size>'
                                                 % L.px(80)}),
        W('QLabel', 'lAmountDescription', text='', style=white16, wrap=True, align='Qt::AlignLeft|Qt::AlignTop'),
        W('QWidget', 'widget_2', layout=Lay('QVBoxLayout', 'layoutCommissionAndToPay', [
            W('QWidget', 'widget_4', layout=Lay('QHBoxLayout', 'horizontalLayout_2', [
                W('QLabel', 'lTextCommission', text='<b> Cash Handling Fee</b>', style=white16),
                W('QLabel', 'lCommission', text='', align='Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter')])),
            W('QWidget', 'widget_3', layout=Lay('QHBoxLayout', 'horizontalLayout', [
                W('QLabel', 'lTextToPay', text='To pay', style=white16),
                W('QLabel', 'lToPay', text='', align='Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter')]))]))],
        spacing=10)
    return top('WgtTarvik' + L.suffix, L, [
        W('QFrame', 'fFrame', (24, 20, 1232, 330), children=[
            W('QLabel', 'lTextAmount', (30, 20, 560, 60), text='Inserted amount:', style=label_font(L, 36)),
            W('QLabel', 'lHowToPay', (30, 90, 560, 220), text=INSTRUCTIONS, style=white16, wrap=True,
              align='Qt::AlignLeft|Qt::AlignTop'),
            W('QWidget', 'widget', (620, 20, 590, 290), layout=amounts)]),
        W('QFrame', 'fFramePaymentData', (24, 365, 1232, 250), children=[
            W('QLabel', 'lProviderIcon', (20, 15, 180, 100), text='', align='Qt::AlignCenter'),
            W('QLabel', 'lProviderName', (10, 125, 360, 110), text='', wrap=True,
              align='Qt::AlignHCenter|Qt::AlignTop', style=label_font(L, 22, False, '#727272')),
            W('QLabel', 'lPayFields', (390, 10, 830, 230), text='', wrap=True, align='Qt::AlignCenter',
              style='color: black; background: transparent;', props={'textFormat': '<enum>Qt::RichText</enum>'})]),
        bb('pbBack', 'Back', LEFT_X), bb('pbNext', 'Pay', RIGHT_X)], style)


def cashout(L):
    amount = 'color: rgb(15, 127, 7); font: bold %dpt "Arial"; background: transparent;' % L.pt(32)
    small = ':/icons/small/'
    # The message frame is smaller here than on the other screens: the icon is scaled into it.
    style = (frame(L) + bottom_button(L, 'pbNext', 'next', 'next_blocked')
             + '#lInformation { border-image: url(%sicon_info.png); }\n' % L.img
             + '#lFly { image: url(%smoney_fly.png); }\n#lSafePic { image: url(%smoney_safe.png); }\n'
               '#lPursePic { image: url(%smoney_purse.png); }\n' % (small, small, small))
    return top('WgtCashout' + L.suffix, L, [
        W('QLabel', 'lFly', (334, 40, 612, 300), text=''),
        W('QFrame', 'fFrame', (334, 40, 612, 300), children=[
            W('QLabel', 'lInformation', (10, 60, 180, 180), text=''),
            W('QLabel', 'lText', (190, 15, 405, 270), text=INSTRUCTIONS, wrap=True, align='Qt::AlignCenter',
              style=label_font(L, 32))]),
        W('QLabel', 'lSafePic', (48, 60, 250, 250), text=''),
        W('QLabel', 'lPursePic', (982, 60, 250, 250), text=''),
        W('QLabel', 'lSafe', (24, 330, 322, 70), text='120222 he,', tr=False, align='Qt::AlignCenter', style=amount),
        W('QLabel', 'lPurse', (934, 330, 322, 70), text='120222 he,', tr=False, align='Qt::AlignCenter',
          style=amount),
        bb('pbNext', 'Next', RIGHT_X)], style)


# ---------------------------------------------------------------- small screens

def message_box(L, icons, text, text_align, size, h=330, text_geom=(330, 20, 880, 290)):
    kids = [W('QLabel', n, (21, (h - 288) // 2, 288, 288), text='') for n in icons]
    kids.append(W('QLabel', 'lText', text_geom, text=text, wrap=True, align=text_align, style=label_font(L, size)))
    return W('QFrame', 'fFrame', (24, 20, 1232, h), children=kids)


def postcheck(L):
    i = L.img
    scroll = ('QScrollBar:vertical { width: %(w)dpx; background: transparent; margin: %(w)dpx 0 %(w)dpx 0; }\n'
              'QScrollBar::handle:vertical { background: #a5a4a4; border-radius: %(r)dpx; margin: 0 %(m)dpx 0 %(m)dpx; '
              'min-height: %(w)dpx; }\n'
              'QScrollBar::sub-line:vertical { height: %(w)dpx; subcontrol-position: top; subcontrol-origin: margin; '
              'border-image: url(%(i)sscroll_up.png); }\n'
              'QScrollBar::add-line:vertical { height: %(w)dpx; subcontrol-position: bottom; '
              'subcontrol-origin: margin; border-image: url(%(i)sscroll_down.png); }\n'
              'QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }\n'
              % {'w': L.px(60), 'r': 6, 'm': L.px(20), 'i': i})
    style = ('#fFrame { background: url(%sbig_grey_background.png) repeat-x; border: 2px solid #cbc7c7; '
             'border-radius: %dpx; }\n' % (i, L.px(20))
             + back_next(L) + bottom_button(L, 'pbBackToMain', 'tomain', 'tomain_pressed')
             + '#scrollArea, #scrollAreaWidgetContents { background: transparent; border: none; }\n' + scroll)
    w, h = 966, 587
    return top('WgtPostCheck' + L.suffix, L, [
        W('QFrame', 'fFrame', ((1280 - w) // 2, 20, w, h), fixed=(L.px(w), L.px(h)), children=[
            # 29pt: the Russian heading takes the frame's whole width.
            W('QLabel', 'label', (20, 15, 926, 60), text='Please confirm information entered', align='Qt::AlignCenter',
              style=label_font(L, 29, True, '#727272')),
            W('QLabel', 'lProviderIcon', (393, 85, 180, 100), text='', align='Qt::AlignCenter'),
            W('QScrollArea', 'scrollArea', (20, 195, 926, 377),
              props={'widgetResizable': '<bool>true</bool>', 'autoFillBackground': '<bool>true</bool>',
                     'verticalScrollBarPolicy': '<enum>Qt::ScrollBarAsNeeded</enum>',
                     'horizontalScrollBarPolicy': '<enum>Qt::ScrollBarAlwaysOff</enum>'},
              children=[W('QWidget', 'scrollAreaWidgetContents', (0, 0, 926, 377),
                          layout=Lay('QVBoxLayout', 'verticalLayout', [
                              W('QLabel', 'lPayFields', text='', wrap=True, align='Qt::AlignHCenter|Qt::AlignTop',
                                style='color: black; background: transparent;',
                                props={'textFormat': '<enum>Qt::RichText</enum>'})]))])]),
        bb('pbBack', 'Back', LEFT_X), bb('pbBackToMain', 'Main menu', MID_X), bb('pbNext', 'Next', RIGHT_X)], style)


def question(L):
    style = (frame(L) + icon(L, 'lError', 'icon_error') + icon(L, 'lInformation', 'icon_info')
             + icon(L, 'lQuestion', 'icon_question') + back_next(L)
             + '#lDetail { color: black; font: bold %dpt "Arial"; '
               'background: #dedede url(:/icons/small/small_grey_background.png) repeat-x; border: 2px solid #cbc7c7; border-radius: %dpx; }\n' % (L.pt(20), L.px(20)))
    return top('WgtQuestion' + L.suffix, L, [
        message_box(L, ['lError', 'lInformation', 'lQuestion'], INSTRUCTIONS, 'Qt::AlignLeft|Qt::AlignVCenter', 32),
        W('QLabel', 'lDetail', (124, 370, 1032, 240), text='TextLabel', tr=False, wrap=True, align='Qt::AlignCenter'),
        bb('pbBack', 'Back', LEFT_X), bb('pbNext', 'Next', RIGHT_X)], style)


def progress(L):
    style = (frame(L) + icon(L, 'lFind', 'icon_find') + icon(L, 'lInformation', 'icon_info')
             + icon(L, 'lConnect', 'icon_connect') + bottom_button(L, 'pbCancel', 'back', 'back_blocked')
             + 'QProgressBar { background: transparent; color: black; font: bold %dpt "Arial"; '
               'border: 5px solid grey; border-radius: %dpx; }\n'
               'QProgressBar::chunk { background: qlineargradient(spread:pad, x1:0, y1:0.5, x2:1, y2:0.5, '
               'stop:0 rgba(255, 0, 0, 255), stop:1 rgba(234, 180, 160, 203)); border-radius: %dpx; }\n'
             % (L.pt(32), L.px(15), L.px(10))
             + '#lDetail { color: gray; font: bold %dpt "Arial"; background: transparent; }\n' % L.pt(70))
    return top('WgtProgress' + L.suffix, L, [
        message_box(L, ['lFind', 'lInformation', 'lConnect'], 'Please, wait', 'Qt::AlignCenter', 32),
        W('QProgressBar', 'progressBar', (124, 375, 1032, 80),
          props={'minimum': '<number>0</number>', 'maximum': '<number>5</number>', 'value': '<number>1</number>',
                 'alignment': '<set>Qt::AlignCenter</set>'}),
        W('QLabel', 'lDetail', (24, 470, 1232, 150), text='TextLabel', tr=False, align='Qt::AlignCenter'),
        bb('pbCancel', 'Cancel', MID_X)], style)


def complete(L):
    style = (frame(L) + '#lInformation { background: url(%sbill_big.png) no-repeat center; }\n' % L.img
             + bottom_button(L, 'pbBackToMain', 'tomain', 'tomain_pressed'))
    return top('WgtComplete' + L.suffix, L, [
        W('QFrame', 'fFrame', (24, 20, 1232, 450), children=[
            # Two lines: the title names the pay system on a line of its own.
            W('QLabel', 'lThankyou', (20, 16, 1192, 92), text='Thank you', align='Qt::AlignCenter', wrap=True,
              style=label_font(L, 22)),
            W('QLabel', 'lInformation', (21, 126, 288, 288), text=''),
            W('QLabel', 'lText', (330, 116, 880, 320),
              text='WARNING! The receipt is your only confirmation of payment. Please keep your receipt', wrap=True,
              align='Qt::AlignLeft|Qt::AlignVCenter', style=label_font(L, 24))]),
        bb('pbBackToMain', 'Main menu', MID_X)], style)


def change_provider(L):
    i = L.img
    big = 'color: white; font: bold %dpt "Arial"; padding: %dpx;' % (22 if L.s == 1 else 15, L.px(10))
    style = (frame(L) + icon(L, 'lInformation', 'icon_info') + bottom_button(L, 'pbBack', 'back', 'back_blocked')
             + '#pbLeave { border-image: url(%schangeprov_left_button.png); %s }\n' % (i, big)
             + '#pbChange { border-image: url(%schangeprov_right_button.png); %s }\n' % (i, big))
    return top('WgtChangeProvider' + L.suffix, L, [
        message_box(L, ['lInformation'],
                    'WARNING!\nThe entered data possibly belongs to another provider. You can change the provider or '
                    'continue without change.', 'Qt::AlignLeft|Qt::AlignVCenter', 24, h=300,
                    text_geom=(330, 10, 880, 280)),
        W('QLabel', 'lLeaveLogo', (310, 335, 180, 100), text='', align='Qt::AlignCenter'),
        W('QLabel', 'lChangeLogo', (790, 335, 180, 100), text='', align='Qt::AlignCenter'),
        W('QPushButton', 'pbLeave', (160, 445, 480, 170), text='Continue without change', nofocus=True),
        W('QPushButton', 'pbChange', (640, 445, 480, 170), text='Change provider', nofocus=True),
        bb('pbBack', 'Back', LEFT_X)], style)


# ---------------------------------------------------------------- frame, start page, advert, offer

class Spacer:
    def __init__(self, name, w, h, vertical=True, size_type='Expanding'):
        self.name, self.w, self.h, self.vertical, self.size_type = name, w, h, vertical, size_type


def spacer_xml(sp):
    orient = 'Qt::Vertical' if sp.vertical else 'Qt::Horizontal'
    return ('<spacer name="%s">%s%s%s</spacer>'
            % (sp.name, prop('orientation', '<enum>%s</enum>' % orient),
               prop('sizeType', '<enum>QSizePolicy::%s</enum>' % sp.size_type), size_xml('sizeHint', sp.w, sp.h)))


WEBVIEW = ('<customwidgets><customwidget><class>QWebView</class><extends>QWidget</extends>'
           '<header>QtWebKitWidgets/QWebView</header></customwidget></customwidgets>')


def pick(L, big, small):
    return big if L.s == 1 else small


def full_size(L):
    return pick(L, (1280, 1024), (1024, 768))


def main_form(L):
    w, h = full_size(L)
    return W('QWidget', 'MainForm' + L.suffix, (0, 0, w, h), fixed=(w, h),
             props={'windowTitle': string_xml('Form', False)},
             layout=Lay('QVBoxLayout', 'verticalLayout_2', [Lay('QVBoxLayout', 'verticalLayout', [], spacing=0)],
                        spacing=0))


def wgt_main_form(L):
    w, h = full_size(L)
    logo = pick(L, 120, 95)
    aw, ah = pick(L, (1098, 180), (830, 94))
    fw, fh = pick(L, (1280, 800), (1024, 640))
    name = 'WgtMainForm' + L.suffix
    style = ('QWidget#%s { background-image: url(%sbackground.png); }\n'
             '#wvAdvert { margin: 0px; padding: 0px; border: 0px; background: transparent; }\n'
             '#fMain { background: transparent; border: none; }\n' % (name, L.img))
    head = Lay('QHBoxLayout', 'horizontalLayout', [
        W('QLabel', 'lLogo', text='', tr=False, align='Qt::AlignCenter', fixed=(logo, logo)),
        W('QWebView', 'wvAdvert', fixed=(aw, ah), nofocus=True,
          props={'url': '<url><string notr="true">about:blank</string></url>'})], margins=(0, 0, 10, 0))
    content = W('QFrame', 'fMain', fixed=(fw, fh),
                props={'frameShape': '<enum>QFrame::NoFrame</enum>', 'frameShadow': '<enum>QFrame::Raised</enum>'},
                layout=Lay('QHBoxLayout', 'horizontalLayout_2', []))
    lay = Lay('QVBoxLayout', 'verticalLayout', [head, Spacer('verticalSpacer', 20, 9), content], spacing=0)
    return W('QWidget', name, (0, 0, w, h), fixed=(w, h), style=style, layout=lay,
             props={'windowTitle': string_xml('Form', False)})


def advert_form(L):
    w, h = full_size(L)
    view = W('QWebView', 'webView', fixed=(w, h), props={'url': '<url><string notr="true">about:blank</string></url>'})
    return W('QWidget', 'WgtAdvertFrom' + L.suffix, (0, 0, w, h), fixed=(w, h),
             props={'windowTitle': string_xml('Form', False)},
             layout=Lay('QVBoxLayout', 'verticalLayout', [view], spacing=0))


OFFER_TITLE = '<html><head/><body><p>Please read information below</p></body></html>'


def offer(L):
    i = L.img
    fx, fy, fw, fh = pick(L, (160, 10, 966, 587), (135, 20, 765, 465))
    grey = pick(L, 'big_grey_background.png', 'small_grey_background.png')
    bw, bh = pick(L, (297, 158), (235, 125))
    by = pick(L, 623, 510)
    xs = pick(L, (26, 494, 962), (30, 400, 771))
    title = pick(L, ((40, 30, 891, 51), 32), ((10, 10, 741, 41), 24))
    scroll = pick(L, (20, 90, 921, 481), (10, 60, 741, 391))
    font = pick(L, (24, 65), (22, 60))

    def button(n, image, blocked):
        css = ('#%(n)s { border-image: url(%(i)s%(b)s.png); color: white; font: bold %(f)dpt "Arial"; '
               'padding-top: %(p)dpx; }\n#%(n)s:pressed { border-image: url(%(i)s%(b)s_pressed.png); }\n'
               % {'n': n, 'i': i, 'b': image, 'f': font[0], 'p': font[1]})
        if blocked:
            css += '#%s:disabled { border-image: url(%s%s_blocked.png); }\n' % (n, i, image)
        return css

    style = ('#%s { background: transparent; }\n' % ('WgtOffer' + L.suffix)
             + '#fFrame { background: url(%s%s) repeat-x; border: 2px solid #cbc7c7; border-radius: 20px; }\n'
             % (i if L.s == 1 else ':/icons/small/', grey)
             + '#label { color: #727272; font: %dpt "Arial"; background: transparent; }\n' % title[1]
             + '#scrollArea, #scrollAreaWidgetContents { background: transparent; border-radius: 10px; border: none; }\n'
             + '#lPayFields { color: black; font: %dpt "Arial"; background: transparent; }\n' % pick(L, 56, 48)
             + button('pbBack', 'back', True) + button('pbBackToMain', 'tomain', False)
             + button('pbNext', 'next', True))
    w, h = pick(L, (1280, 800), (1024, 640))
    frame_ = W('QFrame', 'fFrame', (fx, fy, fw, fh), fixed=(fw, fh),
               props={'frameShape': '<enum>QFrame::StyledPanel</enum>',
                      'frameShadow': '<enum>QFrame::Raised</enum>'},
               children=[
                   W('QLabel', 'label', title[0], text=OFFER_TITLE, align='Qt::AlignCenter'),
                   W('QScrollArea', 'scrollArea', scroll, props={'widgetResizable': '<bool>true</bool>'},
                     children=[W('QWidget', 'scrollAreaWidgetContents', (0, 0, scroll[2], scroll[3]),
                                 layout=Lay('QVBoxLayout', 'verticalLayout', [
                                     W('QLabel', 'lPayFields', text='', tr=False, wrap=True,
                                       align='Qt::AlignHCenter|Qt::AlignTop')]))])])
    return W('QWidget', 'WgtOffer' + L.suffix, (0, 0, w, h), fixed=(w, h), style=style,
             props={'windowTitle': string_xml('Form', False)},
             children=[frame_,
                       W('QPushButton', 'pbBack', (xs[0], by, bw, bh), text='Back', nofocus=True),
                       W('QPushButton', 'pbBackToMain', (xs[1], by, bw, bh), text='Main menu', nofocus=True),
                       W('QPushButton', 'pbNext', (xs[2], by, bw, bh), text='Next', nofocus=True)])


# ---------------------------------------------------------------- group page, search, main menu

def entry_buttons(tr=False):
    buttons = []
    for n in range(8):
        row, col = divmod(n, 4)
        buttons.append(W('QwwRichTextButton', 'pb%d' % (n + 1), (24 + col * 311, 187 + row * 216, 297, 202),
                         text='', nofocus=True, tr=tr))
    return buttons


def provider_group(L):
    i = L.img
    style = (frame(L, 'fPaymentField', 'red_field_background')
             + '#pbProviderSearch { border-image: url(%(i)ssearch2.png); color: white; font: bold %(f)dpt "Arial"; '
               'padding-top: %(p)dpx; }\n'
               '#pbProviderSearch:pressed { border-image: url(%(i)ssearch2_pressed.png); }\n'
             % {'i': i, 'f': L.pt(32), 'p': L.px(60)}
             + bottom_button(L, 'pbBack', 'back', 'back_pressed_blocked')
             + bottom_button(L, 'pbBackToMain', 'tomain', 'tomain_pressed')
             + bottom_button(L, 'pbNext', 'next', 'next_blocked'))
    return top('WgtProviderGroup' + L.suffix, L, [
        W('QFrame', 'fPaymentField', (24, 20, 930, 147), children=[
            W('QLabel', 'lGroupIcon', (10, 23, 110, 101), text='', tr=False, align='Qt::AlignCenter'),
            W('QLabel', 'lGroupName', (130, 23, 560, 101), text='', tr=False, wrap=True,
              align='Qt::AlignLeft|Qt::AlignVCenter', style=label_font(L, 36)),
            W('QLabel', 'lPage', (700, 23, 60, 101), text='', tr=False, align='Qt::AlignCenter',
              style=label_font(L, 42)),
            W('QLabel', 'lPageText', (760, 23, 90, 101), text='page of', align='Qt::AlignCenter', wrap=True,
              style=label_font(L, 18, False)),
            W('QLabel', 'lPageTotal', (850, 23, 60, 101), text='', tr=False, align='Qt::AlignCenter',
              style=label_font(L, 42))]),
        W('QPushButton', 'pbProviderSearch', (954, 20, 302, 147), text='Search', nofocus=True),
        *entry_buttons(),
        bb('pbBack', 'Back', LEFT_X), bb('pbBackToMain', 'Main menu', MID_X), bb('pbNext', 'Next', RIGHT_X)],
        style + '#%s { background: transparent; }\n' % ('WgtProviderGroup' + L.suffix))


def provider_search(L):
    i = L.img
    w, h = full_size(L)
    px = L.px
    kw, kh = L.full[3], L.full[4]
    ys = pick(L, (20, 187, 354, 846), (12, 140, 268, 630))
    name = 'ProviderSearchForm' + L.suffix
    bh = px(158)

    def g(x, y, ww, hh):
        return (px(x), y, px(ww), px(hh))

    style = ('QWidget#%s { background-image: url(%sbackground.png); }\n' % (name, i)
             + '#pbScrollLeft { border-image: url(%(i)sscroll_left.png); }\n'
               '#pbScrollLeft:pressed, #pbScrollLeft:disabled { border-image: url(%(i)sscroll_left_pressed.png); }\n'
               '#pbScrollRight { border-image: url(%(i)sscroll_right.png); }\n'
               '#pbScrollRight:pressed, #pbScrollRight:disabled { border-image: url(%(i)sscroll_right_pressed.png); }\n'
             % {'i': i}
             + '#lwScroll { border-image: url(%sscroll_background.png); color: #727272; font: bold %dpt "Arial"; '
               'border: none; }\n' % (i, L.pt(14))
             + frame(L, 'fPaymentField', 'red_field_background') + delete_style(L)
             + '#fKeyboard { border-image: url(%skeyboard_background.png); }\n' % i
             + bottom_button(L, 'pbBack', 'back', 'back_pressed_blocked')
             + bottom_button(L, 'pbBackToMain', 'tomain', 'tomain_pressed'))
    lw_props = {'horizontalScrollBarPolicy': '<enum>Qt::ScrollBarAlwaysOff</enum>',
                'verticalScrollBarPolicy': '<enum>Qt::ScrollBarAlwaysOff</enum>',
                'editTriggers': '<set>QAbstractItemView::NoEditTriggers</set>',
                'selectionMode': '<enum>QAbstractItemView::NoSelection</enum>',
                'iconSize': '<size><width>%d</width><height>%d</height></size>' % (px(180), px(100)),
                'flow': '<enum>QListView::LeftToRight</enum>',
                'viewMode': '<enum>QListView::IconMode</enum>', 'wordWrap': '<bool>true</bool>',
                'focusPolicy': '<enum>Qt::NoFocus</enum>'}
    kb = keyboard_frame(L, kw, kh, (w - kw) // 2, ys[2])
    return W('QWidget', name, (0, 0, w, h), fixed=(w, h), style=style,
             props={'windowTitle': string_xml('Form', False)}, children=[
                 W('QPushButton', 'pbScrollLeft', (px(24), ys[0], px(91), px(147)), text='', tr=False,
                   nofocus=True),
                 W('QListWidget', 'lwScroll', (px(115), ys[0], px(1050), px(147)), props=lw_props),
                 W('QPushButton', 'pbScrollRight', (px(1165), ys[0], px(91), px(147)), text='', tr=False,
                   nofocus=True),
                 W('QFrame', 'fPaymentField', (px(24), ys[1], px(930), px(147)), children=[
                     W('QLineEdit', 'leField', g(15, px(10), 900, 84),
                       style='background: white; border-radius: %dpx; color: black; font: bold %dpt "Courier New"; '
                             'padding-left: %dpx;' % (px(10), L.pt(52), px(10))),
                     W('QLabel', 'lFieldCaption', g(15, px(100), 900, 40),
                       text='Enter a few letters of the provider name', style=label_font(L, 22, False),
                       align='Qt::AlignLeft|Qt::AlignVCenter')]),
                 W('QPushButton', 'pbDelete', (px(954), ys[1], px(302), px(147)), text='Delete', nofocus=True),
                 kb,
                 W('QPushButton', 'pbBack', (px(24), ys[3], px(297), bh), text='Back', nofocus=True),
                 W('QPushButton', 'pbBackToMain', (px(491), ys[3], px(297), bh), text='Main menu', nofocus=True)])


def select(L):
    i = L.img
    px = L.px
    grey_caption = 'color: rgb(118, 117, 117); font: bold %dpt "Arial";' % L.pt(18)
    style = ('#%s { background: transparent; }\n' % ('WgtSelect' + L.suffix)
             + '#fFavoriteProviders { border-image: url(%sfavorite_background.png); }\n' % i
             + '#pbFavorite1, #pbFavorite2, #pbFavorite3, #pbFavorite4 { background: transparent; border: none; }\n'
             # The caption below the magnifier that the picture centres.
             + '#pbProviderSearch { background: url(%ssearch.png) no-repeat center; border: none; %s '
               'padding-top: %dpx; }\n' % (i, grey_caption, px(100))
             + 'QwwRichTextButton { border-image: url(%(i)sred_button.png); color: white; }\n'
               'QwwRichTextButton:pressed { border-image: url(%(i)sred_button_pressed.png); }\n' % {'i': i}
             + '#pbTermInfo, #pbPaymentInfo { border-image: url(%(i)sgrey_button_info.png); color: white; '
               'font: bold %(f)dpt "Arial"; padding-top: %(p)dpx; }\n'
               '#pbTermInfo:pressed, #pbPaymentInfo:pressed { border-image: url(%(i)sgrey_button_info_pressed.png); }\n'
             % {'i': i, 'f': L.pt(16), 'p': px(65)}
             + '#pbPrevPage { border-image: url(%(i)sscroll_left.png); }\n'
               '#pbPrevPage:disabled { border-image: url(%(i)sscroll_left_pressed.png); }\n'
               '#pbNextPage { border-image: url(%(i)sscroll_right.png); }\n'
               '#pbNextPage:disabled { border-image: url(%(i)sscroll_right_pressed.png); }\n' % {'i': i}
             + '#labelPage { color: rgb(118, 117, 117); font: bold %dpt "Arial"; }\n' % L.pt(16)
             + '#lInfo { background: transparent; }\n')
    favs = [W('QPushButton', 'pbFavorite%d' % (n + 1), (10 + n * 228, 12, 220, 123), text='', tr=False, nofocus=True,
              props={'iconSize': '<size><width>%d</width><height>%d</height></size>' % (px(200), px(100))})
            for n in range(4)]
    favs.append(W('QPushButton', 'pbProviderSearch', (930, 0, 302, 147), text='Search', nofocus=True))
    arrow = (px(30), px(49))
    # The page row takes its own height, the help text all the rest.
    page_row = W('QWidget', 'widgetGroupPage', policy=('Preferred', 'Fixed'), layout=Lay('QHBoxLayout', 'horizontalLayout', [
        Spacer('horizontalSpacer', 40, 20, False),
        W('QPushButton', 'pbPrevPage', text='', tr=False, nofocus=True, fixed=arrow),
        W('QLabel', 'labelPage', text='', tr=False, align='Qt::AlignCenter',
          props={'minimumSize': '<size><width>%d</width><height>0</height></size>' % px(300)}),
        W('QPushButton', 'pbNextPage', text='', tr=False, nofocus=True, fixed=arrow),
        Spacer('horizontalSpacer_2', 40, 20, False)]))
    info = W('QLabel', 'lInfo', text='', tr=False, wrap=True, align='Qt::AlignCenter',
             props={'textFormat': '<enum>Qt::RichText</enum>'})
    return top('WgtSelect' + L.suffix, L, [
        W('QFrame', 'fFavoriteProviders', (24, 20, 1232, 147), fixed=(px(1232), px(147)), children=favs),
        *entry_buttons(),
        W('QPushButton', 'pbTermInfo', (LEFT_X, BACK_Y, 297, 158), text='Terminal Info', nofocus=True),
        W('QWidget', 'widget', (335, BACK_Y, 610, 158),
          layout=Lay('QVBoxLayout', 'verticalLayout_2', [page_row, info], spacing=0, stretch='0,1')),
        W('QPushButton', 'pbPaymentInfo', (RIGHT_X, BACK_Y, 297, 158), text='Payment Info', nofocus=True)], style)


# ---------------------------------------------------------------- keyboards

def key(name, x, y, w, h, text='', checkable=False):
    props = {'checkable': '<bool>true</bool>'} if checkable else {}
    return W('QPushButton', name, (x, y, w, h), text=text, tr=False, nofocus=True, props=props)


def key_style(L, names_special):
    i = L.img
    css = ['#fKeyboard { border-image: url(%s%s); }' % (i, '%BG%'),
           'QPushButton { border-image: url(%sgrey_button_key.png); color: white; font: bold %dpt "Arial"; }'
           % (i, L.pt(32) if L.s == 1 else 30),
           'QPushButton:pressed { border-image: url(%sgrey_button_key_pressed.png); }' % i]
    for obj, img in names_special:
        css.append('#%s { border-image: url(%sgrey_button_%s.png); font: bold %dpt "Arial"; }'
                   % (obj, i, img, 20 if L.s == 1 else 16))
        css.append('#%s:pressed, #%s:checked { border-image: url(%sgrey_button_%s_pressed.png); }' % (obj, obj, i, img))
    return '\n'.join(css)


def full_keyboard(L):
    kw, kh, sp, W_, H_ = L.full
    m = (W_ - (13 * kw + 13 * sp) - (kw + 2)) // 2  # side margin so that the widest rows fill the frame
    m = max(4, m)
    inner = W_ - 2 * m
    rows_y = [(H_ - (5 * kh + 4 * sp)) // 2 + r * (kh + sp) for r in range(5)]
    keys = []
    letters = lambda n: n * kw + (n - 1) * sp
    # Row 1: 13 letters then Backspace.
    x = m
    for c in range(1, 14):
        keys.append(key('pb_1_%d' % c, x, rows_y[0], kw, kh)); x += kw + sp
    keys.append(key('pbBackspace', x, rows_y[0], m + inner - x, kh, '\u232b'))
    # Row 2: Tab then 13 letters.
    tab = inner - letters(13) - sp
    keys.append(key('pbTab', m, rows_y[1], tab, kh, 'Tab'))
    x = m + tab + sp
    for c in range(1, 14):
        keys.append(key('pb_2_%d' % c, x, rows_y[1], kw, kh)); x += kw + sp
    # Row 3: Caps, 11 letters, Enter two rows high.
    side = int(kw * 1.5)
    keys.append(key('pbCaps', m, rows_y[2], side, kh, 'Caps', True))
    x = m + side + sp
    for c in range(1, 12):
        keys.append(key('pb_3_%d' % c, x, rows_y[2], kw, kh)); x += kw + sp
    enter_x = x
    keys.append(key('pbEnter', enter_x, rows_y[2], m + inner - enter_x, 2 * kh + sp, 'Enter'))
    # Row 4: Shift, 10 letters, Up.
    shift = enter_x - sp - kw - sp - letters(10) - sp - m
    keys.append(key('pbShift', m, rows_y[3], shift, kh, 'Shift', True))
    x = m + shift + sp
    for c in range(1, 11):
        keys.append(key('pb_4_%d' % c, x, rows_y[3], kw, kh)); x += kw + sp
    up_x = x
    keys.append(key('pbUp', up_x, rows_y[3], kw, kh, '\u2191'))
    # Row 5: language, space, the arrows with Down under Up.
    keys.append(key('pbLang', m, rows_y[4], side, kh))
    left_x = up_x - kw - sp
    keys.append(key('pbSpace', m + side + sp, rows_y[4], left_x - sp - (m + side + sp), kh))
    keys.append(key('pbLeft', left_x, rows_y[4], kw, kh, '\u2190'))
    keys.append(key('pbDown', up_x, rows_y[4], kw, kh, '\u2193'))
    keys.append(key('pbRight', up_x + kw + sp, rows_y[4], kw, kh, '\u2192'))
    special = [('pbBackspace', 'backspace'), ('pbTab', 'tab'), ('pbCaps', 'caps'), ('pbEnter', 'enter'),
               ('pbShift', 'shift'), ('pbLang', 'lang'), ('pbSpace', 'space')]
    style = key_style(L, special).replace('%BG%', 'keyboard_background.png')
    return keyboard_top('keyboard_text_full', W_, H_, keys, style)


def small_keyboard(L):
    kw, kh, sp, W_, H_ = L.small
    m = max(4, (W_ - (13 * kw + 13 * sp) - (kw + 2)) // 2)
    inner = W_ - 2 * m
    rows_y = [(H_ - (3 * kh + 2 * sp)) // 2 + r * (kh + sp) for r in range(3)]
    keys = []
    letters = lambda n: n * kw + (n - 1) * sp
    side = inner - letters(13) - sp
    keys.append(key('pbCaps', m, rows_y[0], side, kh, 'Caps', True))
    x = m + side + sp
    for c in range(1, 13):
        keys.append(key('pb_2_%d' % c, x, rows_y[0], kw, kh)); x += kw + sp
    keys.append(key('pb_1_1', x, rows_y[0], kw, kh))
    keys.append(key('pbShift', m, rows_y[1], side, kh, 'Shift', True))
    x = m + side + sp
    for c in range(1, 12):
        keys.append(key('pb_3_%d' % c, x, rows_y[1], kw, kh)); x += kw + sp
    keys.append(key('pbBackspace', x, rows_y[1], m + inner - x, kh, '\u232b'))
    keys.append(key('pbLang', m, rows_y[2], side, kh))
    keys.append(key('pbAlt', m + side + sp, rows_y[2], side, kh, 'Alt', True))
    x = m + 2 * (side + sp)
    for c in range(1, 10):
        keys.append(key('pb_4_%d' % c, x, rows_y[2], kw, kh)); x += kw + sp
    keys.append(key('pbSpace', x, rows_y[2], m + inner - x, kh))
    special = [('pbBackspace', 'backspace'), ('pbCaps', 'caps'), ('pbShift', 'shift'), ('pbLang', 'lang'),
               ('pbAlt', 'alt'), ('pbSpace', 'space')]
    style = key_style(L, special).replace('%BG%', 'keyboard_background_a.png')
    return keyboard_top('keyboard_text_small', W_, H_, keys, style)


def number_pad(L):
    k, sp, W_, H_ = L.pad
    mx = (W_ - 3 * k - 2 * sp) // 2
    my = (H_ - 4 * k - 3 * sp) // 2
    keys = []
    for n in range(9):
        r, c = divmod(n, 3)
        keys.append(key('pbDigit_%d' % (n + 1), mx + c * (k + sp), my + r * (k + sp), k, k))
    wide = 3 * k + 2 * sp
    pages = []
    for page, names in (('page_Numbers', ['pbDigit_Dot', 'pbDigit_02', 'pbDigit_Slash']),
                        ('page_ClearCancel', ['pbDigit_03', 'pb_Clear', 'pb_Cancel'])):
        pages.append(W('QWidget', page, None, children=[key(nm, c * (k + sp), 0, k, k)
                                                          for c, nm in enumerate(names)]))
    pages.append(W('QWidget', 'page_Zero', None, children=[key('pbDigit_0', 0, 0, wide, k)]))
    stack = W('QStackedWidget', 'buttonType', (mx, my + 3 * (k + sp), wide, k), children=pages,
              props={'currentIndex': '<number>2</number>'})
    i = L.img
    digit = 54 if L.s == 1 else 48
    small = 18 if L.s == 1 else 14
    style = '\n'.join([
        '#fKeyboard { background: transparent; }',
        'QPushButton { border-image: url(%sred_button_digit.png); color: white; font: bold %dpt "Arial"; }' % (i, digit),
        'QPushButton:pressed { border-image: url(%sred_button_digit_pressed.png); }' % i,
        '#pb_Clear, #pb_Cancel { font: bold %dpt "Arial"; }' % small,
        '#pbDigit_0 { border-image: url(%sred_button_zero_big.png); }' % i,
        '#pbDigit_0:pressed { border-image: url(%sred_button_zero_big_pressed.png); }' % i,
        '#pbDigit_0[admin="true"] { font: bold %dpt "Arial"; }' % (32 if L.s == 1 else 26)])
    return keyboard_top('keyboard_number', W_, H_, keys + [stack], style)


def keyboard_top(name, w, h, keys, style):
    fk = W('QFrame', 'fKeyboard', (0, 0, w, h), style=style, children=keys)
    return W('QWidget', name, (0, 0, w, h), children=[fk], props={'windowTitle': string_xml('Keyboard', False)})


# ---------------------------------------------------------------- service screens
# Full-screen forms (1280x1024 and 1024x768). The 15 places are the 17 ones
# scaled by 0.8 across and 0.75 down; the keyboards keep their own sizes.

SERVICE_LIB = 'libs/servicescreens'


def sg(L, x, y, w, h, hs=0.75):
    """A 17 place in this layout; hs 0.8 keeps the height of a widget whose image is not stretched."""
    if L.s == 1:
        return (x, y, w, h)
    return (int(round(x * 0.8)), int(round(y * 0.75)), int(round(w * 0.8)), int(round(h * hs)))


def tab(n):
    return ' ' * n


def frame_props(extra=None):
    p = {'frameShape': '<enum>QFrame::StyledPanel</enum>', 'frameShadow': '<enum>QFrame::Raised</enum>'}
    p.update(extra or {})
    return p


def full_top(name, L, children, style, cls='QWidget', raw=()):
    w, h = full_size(L)
    return W(cls, name, (0, 0, w, h), style=style, children=children, fixed=(w, h), policy=('Fixed', 'Fixed'),
             props={'windowTitle': string_xml('Form', True)}, raw=raw)


def back_rule(L, name, image, blocked, pad=65, size=24, bg='background-image'):
    i = L.img
    css = ('QPushButton#%(n)s { %(bg)s: url(%(i)s%(b)s.png); margin: 0px; background-color: transparent; '
           'border: 0px; color: white; font: 75 %(f)dpt "Arial"; font-weight: bold; padding-top: %(p)dpx; }\n'
           'QPushButton#%(n)s:pressed { %(bg)s: url(%(i)s%(b)s_pressed.png); }\n'
           % {'n': name, 'i': i, 'b': image, 'f': L.pt(size), 'p': L.px(pad), 'bg': bg})
    if blocked:
        css += 'QPushButton#%s:disabled { %s: url(%s%s.png); }\n' % (name, bg, i, blocked)
    return css


def bottom_row(L, name, text, x):
    # The button images are drawn at the button's size: the small ones are 0.8 of the big ones.
    g_ = sg(L, x, 847, 297, 158, 0.8)
    if L.s != 1:
        g_ = (g_[0], 768 - g_[3] - 8, g_[2], g_[3])
    return W('QPushButton', name, g_, text=text, nofocus=True)


ADMIN_BUTTONS = [('pbEncashment', 23, 404, 'Encashment', 'admin_encashment'),
                 ('pbTestBill', 335, 404, 'Test receipt', 'admin_testbill'),
                 ('pbSettings', 647, 404, 'Settings', 'admin_settings'),
                 ('pbSearchPayment', 959, 404, 'View database', 'admin_searchpayment'),
                 ('pbSendLogs', 23, 623, 'Request Logs', 'admin_sendlogs'),
                 ('pbReboot', 647, 623, 'Reboot', 'admin_reboot'),
                 ('pbRestartInterface', 335, 623, 'Restart interface', 'admin_restartinterface'),
                 ('pbInformation', 959, 623, 'Information', 'admin_info')]


def admin_caption(L, icon_file, caption):
    size, top_row, bottom = pick(L, (18, 90, 70), (16, 80, 56))
    spacer = '<td><img src=".." height="%d" width="0"/></td>'
    return ('<center style="font-size: %dpt; font-family: Arial; font-weight:bold"><table><tr>%s'
            '<td align="center" valign="middle"><img src="%s%s.png" /></td>%s</tr><tr>%s'
            '<td align="center" valign="middle">%s</td>%s</tr></table></center>'
            % (size, spacer % top_row, L.img, icon_file, spacer % top_row, spacer % bottom, caption,
               spacer % bottom))


def admin_form(L):
    i = L.img
    name = 'AdminForm' + L.suffix
    red = 'margin: 0px; background-color: transparent; border: 0px; color: #c3090a; font: 75 %dpt "Arial"; ' \
          'font-weight: bold; padding: 0px;'
    sel = ', '.join('QwwRichTextButton#%s' % b[0] for b in ADMIN_BUTTONS)
    style = ('QWidget#%s { background-image: url(%sbackground.png); }\n' % (name, i)
             + 'QLabel#label { %s }\n' % (red % L.pt(42))
             + 'QLabel#leAdminName, QLabel#lCurrentTime { %s }\n' % (red % L.pt(24))
             + '%s { border-image: url(%sred_button.png); margin: 0px; padding: 0px; background-color: transparent; '
               'border: 0px; color: white; }\n' % (sel, i)
             + '%s { border-image: url(%sred_button_pressed.png); }\n'
             % (', '.join(b + ':pressed' for b in sel.split(', ')), i)
             + back_rule(L, 'pbBack', 'back', 'back_pressed_blocked'))
    kids = [W('QwwRichTextButton', n, sg(L, x, y, 297, 202), props={'html': string_xml(admin_caption(L, ic, c), True)})
            for n, x, y, c, ic in ADMIN_BUTTONS]
    centre = 'Qt::AlignCenter'
    kids += [bottom_row(L, 'pbBack', 'Back', 23),
             W('QLabel', 'lLogo', sg(L, 502, 52, 276, 207), text=''),
             W('QLabel', 'label', sg(L, 0, 266, 1280, 70), text='Administration zone', align=centre),
             W('QLabel', 'leAdminName', sg(L, 5, 350, 1271, 41), text='admin', align=centre),
             W('QLabel', 'lCurrentTime', sg(L, 360, 850, 571, 141), text='TextLabel', align=centre)]
    return full_top(name, L, kids, style, 'QDialog')


def nowork_form(L):
    i = L.img
    name = 'NoWorkForm' + L.suffix
    W_, H_ = full_size(L)
    c = pick(L, 150, 120)
    # The icon is scaled down into the label, which is lower than it here.
    label_rule = ('image: url(%s%%s.png); image-position: center; margin: 0px; padding: 0px; '
                  'background-color: transparent; border: 0px;' % i)
    style = ('QDialog#%s { background-image: url(%sbackground.png); }\n' % (name, i)
             + 'QLabel#lText { background-color: transparent; color: white; font: 75 %dpt "Arial"; }\n' % L.pt(32)
             + 'QLabel#lTextState { background-color: transparent; color: black; font: 75 %dpt "Arial"; }\n'
             % L.pt(20)
             + 'QLabel#lInformation { %s }\n' % (label_rule % 'icon_info')
             + 'QLabel#lError { %s }\n' % (label_rule % 'icon_error')
             + 'QFrame#fFrame { border-image: url(%sred_frame_background.png); margin: 0px; padding: 0px; '
               'background-color: transparent; border: 0px; }\n' % i
             + 'QPushButton#pbService1, QPushButton#pbService2, QPushButton#pbService3, QPushButton#pbService4 '
               '{ background-image: none; background-color: transparent; border: 0px; color: transparent; }\n')
    fw, fh = sg(L, 0, 0, 966, 289)[2:]
    icon_side = sg(L, 0, 0, 288, 288)
    kids = [W('QFrame', 'fFrame', sg(L, 157, 340, 966, 289), policy=('Fixed', 'Fixed'), fixed=(fw, fh),
              props=frame_props(), children=[
                  W('QLabel', 'lText', sg(L, 320, 30, 600, 230), text='Service temporarily unavailable', wrap=True,
                    align='Qt::AlignLeft|Qt::AlignVCenter'),
                  W('QLabel', 'lInformation', icon_side, text=''),
                  W('QLabel', 'lError', icon_side, text='')])]
    for n, (x, y) in enumerate(((0, 0), (W_ - c, 0), (W_ - c, H_ - c), (0, H_ - c))):
        kids.append(W('QPushButton', 'pbService%d' % (n + 1), (x, y, c, c), text='', nofocus=True))
    kids += [W('QLabel', 'lDatabase', sg(L, 590, 880, 32, 32)),
             W('QLabel', 'lBillValidator', sg(L, 630, 880, 32, 32)),
             W('QLabel', 'lStopped', sg(L, 670, 880, 32, 32)),
             W('QLabel', 'lTextState', sg(L, 160, 660, 961, 191), text='', align='Qt::AlignCenter'),
             W('QLabel', 'lDealerInfo', sg(L, 160, 940, 961, 81), wrap=True,
               align='Qt::AlignBottom|Qt::AlignHCenter')]
    return full_top(name, L, kids, style, 'QDialog')


INFO_ROWS = [  # caption label, y, text, state, state y, description y, icon y, version y
    ('label_2', 20, 'Terminal overview', 'lCustomState', 5, 41, 9, None),
    ('label_3', 90, 'Bill validator', 'lBillValidator', 70, 111, 78, None),
    ('label_10', 159, 'Coin acceptor', 'lCoinAcceptor', 139, 180, 147, None),
    ('label_11', 225, 'Dispenser', 'lDispenser', 210, 251, 215, None),
    ('label_4', 296, 'Printer', 'lPrinter', 280, 318, 287, None),
    ('label_5', 362, 'Modem', 'lModem', 350, 388, 354, None),
    ('label_6', 420, 'Interface', 'lInterface', 420, 458, 424, 461),
    ('label_7', 490, 'Monitoring', 'lMonitoring', 490, 526, 495, 530),
    ('label_8', 560, 'Payment service', 'lGate', 560, 598, 565, 600),
    ('label_9', 630, 'Updater', 'lUpdater', 629, 663, 633, 663)]


def info_form(L):
    i = L.img
    name = 'AdminInfoForm' + L.suffix
    rows = {r[3]: r for r in INFO_ROWS}
    common = 'margin: 0px; background-color: transparent; border: 0px; padding: 0px;'

    def rule(sel, decl):
        return '%s { %s %s }\n' % (sel, decl, common)
    caps = ', '.join('QLabel#%s' % r[0] for r in INFO_ROWS)
    states = ', '.join('QLabel#%s' % r[3] for r in INFO_ROWS)
    descr = ', '.join('QLabel#%sDescription' % r[3] for r in INFO_ROWS)
    vers = ', '.join('QLabel#%sVersion' % r[3] for r in INFO_ROWS if r[7] is not None)
    icons = ', '.join('QLabel#%sIcon' % r[3] for r in INFO_ROWS)
    style = ('QWidget#%s { background-image: url(%sbackground.png); }\n' % (name, i)
             + rule('QLabel#label', 'color: #ffffff; font: 75 %dpt "Arial"; font-weight: bold;' % L.pt(38))
             + rule(caps, 'color: #000000; font: 75 %dpt "Arial"; font-weight: bold;' % L.pt(20))
             + rule(states, 'color: #6b0000; font: 75 %dpt "Arial"; font-weight: bold;' % L.pt(20))
             + rule(descr, 'color: #6b0000; font: 75 %dpt "Arial"; font-weight: bold; font-style: italic;' % L.pt(12))
             + rule(vers, 'color: #888888; font: 75 %dpt "Arial"; font-weight: bold; font-style: italic;' % L.pt(12))
             + rule(icons, '')
             + 'QFrame#fRed { border-image: url(%sadmin_info_red_bg.png); %s }\n' % (i, common)
             + 'QFrame#fGrey { border-image: url(%sadmin_info_grey_bg.png); %s }\n' % (i, common)
             + back_rule(L, 'pbBack', 'back', 'back_pressed_blocked')
             + 'QPushButton#pbRefresh { background-image: url(%(i)sbottom_button.png); margin: 0px; '
               'background-color: transparent; border: 0px; color: white; font: 75 %(f)dpt "Arial"; '
               'font-weight: bold; }\nQPushButton#pbRefresh:pressed { background-image: url(%(i)sbottom_button_pressed.png); }\n'
               'QPushButton#pbRefresh:disabled { background-image: url(%(i)sbottom_button_blocked.png); }\n'
             % {'i': i, 'f': L.pt(22)})

    def state(n):
        r = rows[n]
        return W('QLabel', n, sg(L, 330, r[4] - 2, 750, 34), text=r[2])

    def description(n):
        # Higher than the text by its descenders' room, centred where it was.
        r = rows[n]
        return W('QLabel', n + 'Description', sg(L, 320, r[5] - 2, 750, 24), text=r[2])

    def icon_(n):
        r = rows[n]
        return W('QLabel', n + 'Icon', sg(L, 1120, r[6], 50, 50), text='')

    def version(n):
        r = rows[n]
        return W('QLabel', n + 'Version', sg(L, 30, r[7], 260, 20), text=r[2])
    order8 = ['lUpdater', 'lCustomState', 'lModem', 'lInterface', 'lMonitoring', 'lPrinter', 'lGate',
              'lBillValidator']
    grey = [W('QLabel', r[0], sg(L, 15, r[1] - 2, 315, 34), text=r[2]) for r in INFO_ROWS
            if r[0] not in ('label_10', 'label_11')]
    grey.sort(key=lambda w: int(w.name.split('_')[1]))
    grey += [state(n) for n in ['lUpdater', 'lBillValidator', 'lInterface', 'lGate', 'lModem', 'lPrinter',
                                'lMonitoring', 'lCustomState']]
    grey += [description(n) for n in order8]
    grey += [icon_(n) for n in order8]
    grey += [version(n) for n in ['lUpdater', 'lInterface', 'lGate', 'lMonitoring']]
    grey += [state('lCoinAcceptor'), W('QLabel', 'label_10', sg(L, 15, 157, 315, 34), text='Coin acceptor'),
             description('lCoinAcceptor'), state('lDispenser'),
             W('QLabel', 'label_11', sg(L, 15, 223, 315, 34), text='Dispenser'), description('lDispenser'),
             icon_('lCoinAcceptor'), icon_('lDispenser')]
    kids = [bottom_row(L, 'pbBack', 'Back', 23), bottom_row(L, 'pbRefresh', 'Refresh', 959),
            W('QFrame', 'fRed', sg(L, 23, 25, 1231, 792), props=frame_props(), children=[
                W('QFrame', 'fGrey', sg(L, 20, 80, 1192, 690), props=frame_props(), children=grey),
                # As high as its 38 pt line, centred where the design put it.
                W('QLabel', 'label', sg(L, 30, 14, 1000, 58, 0.8), text='Tarvik technical state')])]
    return full_top(name, L, kids, style, 'QDialog')


def pass_form(L):
    i = L.img
    name = 'AdminPassForm' + L.suffix
    k, sp, kw, kh = L.pad
    fw, fh = sg(L, 0, 0, 930, 147, 0.8)[2:]
    style = ('QWidget#%s { background-image: url(%sbackground.png); }\n' % (name, i)
             + 'QLineEdit#leField { background-color: white; border-radius: %dpx; color: black; '
               'font: 75 %dpt "Courier New"; font-weight: bold; padding-left: %dpx; }\n' % (L.px(10), L.pt(52), L.px(10))
             + 'QFrame#fPaymentField { background-image: url(%sred_field_background.png); margin: 0px; padding: 0px; '
               'background-color: transparent; border: 0px; }\n' % i
             + 'QPushButton#pbDelete { background-image: url(%(i)sdelete.png); margin: 0px; '
               'background-color: transparent; border: 0px; color: white; font: 75 %(f)dpt "Arial"; '
               'font-weight: bold; padding-left: %(p)dpx; padding-bottom: %(b)dpx; }\n'
               'QPushButton#pbDelete:pressed { background-image: url(%(i)sdelete_pressed.png); }\n'
             % {'i': i, 'f': L.pt(28), 'p': L.px(DELETE_ICON_ROOM), 'b': L.px(10)}
             + 'QLabel#lFieldCaption { color: white; font: %dpt "Arial"; }\n' % L.pt(22)
             + back_rule(L, 'pbBack', 'back', 'back_pressed_blocked')
             + back_rule(L, 'pbNext', 'next', 'next_blocked'))
    W_, H_ = full_size(L)
    ky = pick(L, 402, H_ - kh - 2)
    kids = [W('QFrame', 'fPaymentField', sg(L, 23, 234, 930, 147, 0.8), policy=('Fixed', 'Fixed'), fixed=(fw, fh),
              props=frame_props(), children=[
                  W('QLineEdit', 'leField', sg(L, 12, 10, 900, 84, 0.8), props={'echoMode': '<enum>QLineEdit::Password</enum>'}),
                  W('QLabel', 'lFieldCaption', sg(L, 15, pick(L, 101, 107), 811, 36), text='Enter admin or encashment password')]),
            bottom_row(L, 'pbNext', 'Next', 959),
            W('QPushButton', 'pbDelete', sg(L, 953, 234, 302, 147, 0.8), text='Delete', nofocus=True,
              policy=('Fixed', 'Fixed')),
            W('QLabel', 'lLogo', sg(L, 500, 20, 281, 211), text=''),
            bottom_row(L, 'pbBack', 'Back', 23),
            W('QFrame', 'fKeyboard', (pick(L, 430, (W_ - kw) // 2 - 1), ky, kw + 2, kh + 2), props=frame_props(),
              layout=Lay('QVBoxLayout', 'verticalLayout', [], spacing=0))]
    zorder = ['lLogo', 'fPaymentField', 'pbNext', 'pbDelete', 'pbBack', 'fKeyboard']
    if L.s != 1:
        # The small pad's bottom row sits on a strip of its own below the field.
        kids.insert(len(kids) - 1, W('QFrame', 'fBottomDigits0', ((W_ - kw) // 2, H_ - k - 2 * sp, kw, k + 2 * sp),
                                     props=frame_props()))
        zorder.insert(len(zorder) - 1, 'fBottomDigits0')
    return full_top(name, L, kids, style, 'QDialog', raw=['<zorder>%s</zorder>' % z for z in zorder])


def columns(names):
    return ['<column><property name="text"><string>%s</string></property></column>' % escape(n) for n in names]


def items(names):
    return ['<item><property name="text"><string>%s</string></property></item>' % escape(n) for n in names]


TABLE = {'editTriggers': '<set>QAbstractItemView::NoEditTriggers</set>',
         'selectionMode': '<enum>QAbstractItemView::SingleSelection</enum>',
         'selectionBehavior': '<enum>QAbstractItemView::SelectRows</enum>'}


# A combo box's open list draws its entries as the box's items: the one under
# the finger in the lists' selection colours, not white on white.
COMBO_LIST_RULES = ('QComboBox::item { color: black; }\n'
                    'QComboBox::item:selected { background-color: rgb(85, 85, 255); color: #FFFFFF; }\n')


# A handle a finger can hold however many rows a table has: without a least
# length a year's rows left it a pixel long, an empty trough.
HANDLE_MIN = 40


def scroll_rules(L):
    i = L.img
    w = L.px(40)
    return ('QScrollBar:vertical { background-color: white; border: 1px solid black; width: %(w)dpx; '
            'margin: %(m)dpx 0 %(m)dpx 0; }\n'
            'QScrollBar::handle:vertical { border-image: url(%(i)sgrey_button_pressed.png); min-height: %(h)dpx; }\n'
            'QScrollBar::add-line:vertical { border: 1px; height: %(w)dpx; subcontrol-origin: margin; '
            'subcontrol-position: bottom; }\n'
            'QScrollBar::sub-line:vertical { border: 1px; height: %(w)dpx; subcontrol-origin: margin; '
            'subcontrol-position: top; }\n'
            'QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical { border: 1px solid black; '
            'width: %(a)dpx; height: %(a)dpx; border-image: url(%(i)sbottom_button.png); }\n'
            'QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }\n'
            'QScrollBar:horizontal { background-color: white; border: 1px solid black; height: %(w)dpx; '
            'margin: 0 %(m)dpx 0 %(m)dpx; }\n'
            'QScrollBar::handle:horizontal { border-image: url(%(i)sgrey_button_pressed.png); min-width: %(h)dpx; }\n'
            'QScrollBar::sub-line:horizontal { border: 1px; width: %(w)dpx; subcontrol-origin: margin; '
            'subcontrol-position: left; }\n'
            'QScrollBar::add-line:horizontal { border: 1px; width: %(w)dpx; subcontrol-origin: margin; '
            'subcontrol-position: right; }\n'
            'QScrollBar::left-arrow:horizontal, QScrollBar::right-arrow:horizontal { border: 1px solid black; '
            'width: %(a)dpx; height: %(a)dpx; border-image: url(%(i)sbottom_button.png); }\n'
            'QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }\n'
            % {'i': i, 'w': w, 'm': L.px(42), 'a': L.px(38), 'h': HANDLE_MIN})


def search_form(L):
    i = L.img
    name = 'PaySearchForm' + L.suffix
    f = L.pt
    radii = 'border-top-right-radius: 10px; border-bottom-right-radius: 10px; border-bottom-left-radius: 10px;'
    style = ('QWidget#%s { background-image: url(%sbackground.png); }\n' % (name, i)
             + 'QFrame#fBackground { background-image: url(%ssearch_widget_background.png); background-color: #FFFFFF; '
               'border: 0px; border-radius: 10px; }\n' % i
             + 'QTableView QLabel { font-size: %dpt; font-family: "Arial"; font-style: italic; color: #000000; '
               'padding: 2px; }\n' % f(10)
             + 'QDateEdit { margin: 0px; padding: 3px; background-color: #FFFFFF; border: 0px; border-radius: 10px; '
               'font-size: %dpt; font-family: "Arial"; }\n' % f(16)
             + 'QDateEdit::drop-down, QComboBox::drop-down { subcontrol-origin: padding; '
               'subcontrol-position: center right; border: 0px; width: %dpx; }\n' % L.px(59)
             + 'QDateEdit::down-arrow, QComboBox::down-arrow { image: url(%scombobox_button.png); }\n' % i
             + COMBO_LIST_RULES
             + 'QTableView { font-size: %dpt; font-family: "Arial"; font-weight: bold; font-style: italic; '
               'color: black; }\n' % f(12)
             + 'QLabel { background-color: transparent; font-size: %dpt; font-family: "Arial"; font-weight: bold; '
               'font-style: italic; color: #FFFFFF; }\n' % f(12)
             + 'QLabel#lPaymentInfo { color: black; }\n'
             + 'QLineEdit, QComboBox { margin: 0px; padding: 5px; background-color: #FFFFFF; border: 0px; '
               'border-radius: 10px; font-size: %dpt; font-family: "Arial"; }\n' % f(18)
             + 'QListWidget { margin: 0px; padding: 5px; background-color: #FFFFFF; border: 0px; border-radius: 10px; '
               'font-size: %dpt; font-family: "Arial"; font-weight: bold; }\n' % f(22)
             + 'QTabWidget#twMain, QTabWidget#twMain:pane, QWidget#twMain { margin: 0px; padding: 0px; '
               'background-color: transparent; border: 0px; }\n'
             # The bar sizes its tabs by its own font: it takes the tabs' font too, or their captions are cut.
             + 'QTabBar { font-size: %dpt; font-family: "Arial"; font-weight: bold; }\n' % f(14)
             + 'QTabBar::tab { min-width: %dpx; min-height: %dpx; font-size: %dpt; font-family: "Arial"; '
               'font-weight: bold; color: #FFFFFF; border: 0px; margin-right: 2px; background-color: transparent; '
               'background-image: url(%stab_button_background.png); background-repeat: repeat-x; '
               'border-top-right-radius: 10px; border-top-left-radius: 10px; }\n' % (L.px(220), L.px(53), f(14), i)
             + 'QTabBar::tab:selected { background-image: url(%stab_button_pressed_background.png); '
               'background-repeat: repeat-x; }\n' % i
             + 'QWidget#tbPaySearch { background-image: url(%stab_widget_background.png); background-repeat: repeat-x; '
               'margin: 0px; padding: 0px; background-color: transparent; border: 0px; %s }\n' % (i, radii)
             + 'QWidget#tbEvents, QWidget#tbStatistic { background-image: url(%stab_button_pressed_background.png); '
               'margin: 0px; padding: 0px; border: 0px; %s }\n' % (i, radii)
             + 'QFrame#fKeyboard { border-image: url(%skeyboard_background_a.png); margin: 0px; padding: 0px; '
               'background-color: transparent; border: 0px; }\n' % i
             + back_rule(L, 'pbBack', 'back', 'back_blocked')
             + 'QPushButton#pbSearch, QPushButton#pbPrint, QPushButton#pbAction { border-image: url(%sbottom_button.png); '
               'margin: 0px; background-color: transparent; border: 0px; color: white; font: 75 %dpt "Arial"; '
               'font-weight: bold; padding-top: 0px; }\n' % (i, f(20))
             + 'QPushButton#pbSearch:pressed, QPushButton#pbPrint:pressed, QPushButton#pbAction:pressed '
               '{ border-image: url(%sbottom_button_pressed.png); }\n' % i
             + 'QPushButton#pbSearch:disabled { background-image: url(%sbottom_button_blocked.png); }\n' % i
             + scroll_rules(L))
    sw, sh = L.small[3], L.small[4]
    tab_h = pick(L, 831 - 53, 623 - 40)
    date = {'displayFormat': string_xml('dd.MM.yyyy', True), 'calendarPopup': '<bool>true</bool>'}
    stretch = '<attribute name="horizontalHeaderStretchLastSection"><bool>true</bool></attribute>'
    no_rows = '<attribute name="verticalHeaderVisible"><bool>false</bool></attribute>'
    pay = W('QWidget', 'tbPaySearch', attrs={'title': string_xml('Payment search', True)}, children=[
        W('QDateEdit', 'deTo', sg(L, 1020, 410, 211, 41), props=dict(date)),
        # The found payments come through a model of the screen's, which names the columns.
        W('QTableView', 'twSearched', sg(L, 10, 10, 1231, 390), props=dict(TABLE), raw=[stretch]),
        W('QLineEdit', 'leSearchString', sg(L, 10, 410, 541, 41)),
        W('QDateEdit', 'deFrom', sg(L, 800, 410, 211, 41), props=dict(date)),
        W('QComboBox', 'cbFilter', sg(L, 570, 410, 221, 41), raw=items(['All', 'Error', 'In progress'])),
        W('QStackedWidget', 'swTools', sg(L, 0, 470, 1250, 301), props={'currentIndex': '<number>0</number>'},
          children=[
              W('QWidget', 'pageKeyboard', children=[
                  W('QFrame', 'fKeyboard', (pick(L, 9, 7), 0, sw, sh), props=frame_props(),
                    layout=Lay('QVBoxLayout', 'verticalLayout', [], spacing=0))]),
              W('QWidget', 'pagePaymentInfo', children=[
                  W('QLabel', 'lPaymentInfo', sg(L, 10, 10, 921, 271), text='',
                    align='Qt::AlignLeft|Qt::AlignTop', props={'textFormat': '<enum>Qt::RichText</enum>'}),
                  W('QPushButton', 'pbPrint', sg(L, 950, 150, 297, 135), text='Print', nofocus=True),
                  W('QPushButton', 'pbAction', sg(L, 950, 10, 297, 135), text='Update', tr=False, nofocus=True)])])])
    events = W('QWidget', 'tbEvents', attrs={'title': string_xml('Events', True)}, children=[
        W('QTableWidget', 'twEvents', sg(L, 10, 10, 1231, 751), props=dict(TABLE),
          raw=[stretch, no_rows,
               '<attribute name="verticalHeaderShowSortIndicator" stdset="0"><bool>false</bool></attribute>',
               '<attribute name="verticalHeaderStretchLastSection"><bool>false</bool></attribute>']
          + columns(['Date/Time', 'Sender', 'Code', 'Data', 'Detail']))])
    stats = W('QWidget', 'tbStatistic', attrs={'title': string_xml('Rejection Statistic', True)}, children=[
        W('QTableWidget', 'twRejectionStatistic', sg(L, 10, 10, 1231, 751), props=dict(TABLE),
          raw=[stretch, no_rows] + columns(['Date', 'Name', 'Count', 'Description']))])
    kids = [bottom_row(L, 'pbBack', 'Back', 23), bottom_row(L, 'pbSearch', 'Refresh', 959),
            W('QTabWidget', 'twMain', sg(L, 10, 10, 1251, 831), props={'currentIndex': '<number>0</number>'},
              children=[pay, events, stats])]
    return full_top(name, L, kids, style, 'QDialog')


def logs_form(L):
    i = L.img
    name = 'LogsForm' + L.suffix
    kw, kh = L.full[3], L.full[4]
    W_, H_ = full_size(L)
    bw, bh = pick(L, (297, 158), (238, 126))
    by = H_ - bh - pick(L, 19, 8)
    day_w, day_h = pick(L, (83, 81), (66, 65))
    key_rule = ('background-image: url(%s%%s.png); margin: 0px; background-color: transparent; border: 0px; color: white; '
                'font: 75 %dpt "Arial"; font-weight: bold;' % (i, L.pt(32)))
    days = ['pb_days_1', 'pb_days_3', 'pb_days_5', 'pb_days_7', 'pb_days_10', 'pb_days_14', 'pb_days_30']
    style = ('QWidget#%s { background-image: url(%sbackground.png); }\n' % (name, i)
             + 'QLabel { background: transparent; font-size: %dpt; font-family: "Arial"; font-weight: bold; '
               'font-style: italic; color: #FFFFFF; }\n' % L.pt(12)
             + 'QLineEdit, QComboBox { margin: 0px; padding: 5px; background-color: #FFFFFF; border: 0px; '
               'border-radius: 10px; font-size: %dpt; font-family: "Arial"; }\n' % L.pt(18)
             + COMBO_LIST_RULES
             + 'QFrame#fSendLogs { background-image: url(%stab_widget_background.png); background-repeat: repeat-x; '
               'margin: 0px; padding: 0px; background-color: transparent; border: 0px; border-radius: 10px; }\n' % i
             + 'QFrame#fKeyboard { border-image: url(%skeyboard_background.png); margin: 0px; padding: 0px; '
               'background-color: transparent; border: 0px; }\n' % i
             + 'QPushButton#pb_days_all { %s }\n' % (key_rule % 'grey_key_lang')
             + 'QPushButton#pb_days_all:checked { background-image: url(%sgrey_key_lang_pressed.png); }\n' % i
             + '%s, #wDisks QPushButton { %s padding-bottom: 5px; }\n'
             % (', '.join('QPushButton#' + d for d in days), key_rule % 'grey_button_key')
             + '%s, #wDisks QPushButton:checked { background-image: url(%sgrey_button_key_pressed.png); }\n'
             % (', '.join('QPushButton#%s:checked' % d for d in days), i)
             + back_rule(L, 'pbBack', 'back', 'back_blocked')
             + back_rule(L, 'pbSend', 'next', 'next_blocked')
             + back_rule(L, 'pbSave', 'bottom_button', 'bottom_button_blocked', pad=10, size=22))

    def day(n, x, text, w=day_w, checked=False):
        props = {'checkable': '<bool>true</bool>'}
        if checked:
            props['checked'] = '<bool>true</bool>'
        yy = pick(L, 30, 22)
        return W('QPushButton', n, (L.px(x), yy, L.px(w) if w != day_w else w, day_h), text=text, tr=False,
                 nofocus=True, props=props)
    frame_h = pick(L, 299, 224)
    send = W('QFrame', 'fSendLogs', (L.px(23), pick(L, 55, 41), L.px(1232), frame_h), props=frame_props(), children=[
        W('QLabel', 'label_33', (L.px(50), pick(L, 57, 43), L.px(341), pick(L, 22, 18)),
          text='Logs day count for send'),
        day('pb_days_1', 410, '1'), day('pb_days_3', 500, '3', checked=True), day('pb_days_5', 590, '5'),
        day('pb_days_7', 680, '7'), day('pb_days_10', 770, '10'), day('pb_days_14', 860, '14'),
        day('pb_days_30', 950, '30'), day('pb_days_all', 1040, 'All', w=160),
        W('QWidget', 'wDisks', (L.px(40), pick(L, 123, 92), L.px(1171), pick(L, 91, 70)),
          layout=Lay('QHBoxLayout', 'horizontalLayout', [
              W('QLabel', 'label_disk', text='Select drive'),
              Lay('QHBoxLayout', 'disk_layout', [], margins=(None, None, None, None), spacing=pick(L, 20, 19)),
              Spacer('horizontalSpacer_2', 20, 20, False, 'Fixed'),
              W('QLabel', 'lLastState', text=''),
              Spacer('horizontalSpacer', 40, 20, False)], margins=(None, 0, None, 0), spacing=20)),
        W('QLabel', 'label_36', (L.px(50), pick(L, 217, 163), L.px(330), pick(L, 22, 18)), text='Comments'),
        W('QLineEdit', 'leComment', (L.px(30), pick(L, 240, 181), L.px(1170), pick(L, 40, 36)))])
    kids = [W('QPushButton', 'pbBack', (L.px(23), by, bw, bh), text='Back', nofocus=True),
            W('QPushButton', 'pbSend', (W_ - L.px(24) - bw, by, bw, bh), text='Prepare', nofocus=True),
            W('QPushButton', 'pbSave', (L.px(640), by, bw, bh), text='Save to drive', nofocus=True),
            send,
            W('QFrame', 'fKeyboard', ((W_ - kw) // 2, pick(L, 403, 276), kw, kh), props=frame_props(),
              layout=Lay('QVBoxLayout', 'verticalLayout', [], spacing=0))]
    return full_top(name, L, kids, style, 'QDialog')


# ---------------------------------------------------------------- encashment screen (both layouts alike)

ENCASHMENT_DIR = SERVICE_LIB + '/encashment/forms'
DEFAULTS = (None, None, None, None)
CENTRE = 'Qt::AlignCenter'
RIGHT = 'Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter'


def sz(w, h):
    return '<size><width>%d</width><height>%d</height></size>' % (w, h)


def form_top(cls, name, w, h, layout, title=False, props=None, policy=None):
    p = dict(props or {})
    if title:
        p['windowTitle'] = string_xml('Form', True)
    return W(cls, name, (0, 0, w, h), layout=layout, props=p, policy=policy)


def encashment_form():
    # The dispenses a restart cut short, in a panel of their own under the
    # editor area, as wide as it and as high as their wrapped text: the
    # cassette list beside keeps the whole height of its column.
    unconfirmed = W('QLabel', 'lUnconfirmedDispenses', text='', tr=False, wrap=True,
                    policy=('Ignored', 'Preferred'))
    current = W('QWidget', 'tabCurrent', attrs={'title': string_xml('Current state', True)},
                layout=Lay('QVBoxLayout', 'verticalLayout_2', [
                    W('QWidget', 'widgetCassetteGroupListAndStackedWidget',
                      layout=Lay('QHBoxLayout', 'layoutCassetteGroupListAndStackedWidget', [
                          W('QWidget', 'widgetCasseteGroupList',
                            layout=Lay('QVBoxLayout', 'layoutCassetteGroupList2', [
                                Lay('QVBoxLayout', 'layoutCassetteGroupList', [], DEFAULTS, spacing=60),
                                Spacer('verticalSpacer', 20, 40)], (20, 20, 20, 20), spacing=0)),
                          Lay('QVBoxLayout', 'layoutEditorArea', [
                              W('QStackedWidget', 'stackedWidget'),
                              unconfirmed], DEFAULTS, spacing=0, stretch='1,0')], spacing=20, stretch='1,3'))],
                    DEFAULTS))
    history = W('QWidget', 'tabHistory', attrs={'title': string_xml('History', True)},
                layout=Lay('QGridLayout', 'gridLayout', [
                    Cell(W('QWebView', 'wvHistory', props={'url': '<url><string notr="true">about:blank</string></url>'}),
                         0, 0, 3, 1),
                    Cell(Lay('QVBoxLayout', 'verticalLayout_3', [
                        W('QLabel', 'labelHistoryList', text='Encashment history', policy=('Maximum', 'Maximum')),
                        W('QListWidget', 'lwHistory', policy=('Maximum', 'Expanding'))], DEFAULTS), 0, 1, 3, 1)],
                    DEFAULTS))
    tabs = W('QTabWidget', 'tabWidget', policy=('Expanding', 'Minimum'),
             props={'currentIndex': '<number>0</number>'}, children=[current, history])
    info = W('QWidget', 'widgetInfo', policy=('Preferred', 'Maximum'),
             layout=Lay('QHBoxLayout', 'horizontalLayout_2', [
                 Lay('QVBoxLayout', 'layoutStatistic', [], DEFAULTS),
                 Spacer('horizontalSpacer', 860, 20, False),
                 Lay('QVBoxLayout', 'layoutAdditionalOptions', [], DEFAULTS)], DEFAULTS))
    buttons = W('QWidget', 'wButtons', policy=('Preferred', 'Maximum'),
                layout=Lay('QHBoxLayout', 'horizontalLayout', [
                    W('QPushButton', 'pbBack', text='< Back', policy=('Minimum', 'Expanding'), nofocus=True),
                    W('QLabel', 'lCurrentTime', text='', policy=('Preferred', 'Expanding'), align=CENTRE),
                    W('QPushButton', 'pbEncashment', text='Register operation', policy=('Minimum', 'Expanding'),
                      nofocus=True)], spacing=0))
    return form_top('QDialog', 'NewEncashmentForm', 899, 629, Lay('QVBoxLayout', 'verticalLayout', [
        Lay('QVBoxLayout', 'layoutTop', [tabs, info], DEFAULTS, spacing=0, stretch='0,1'), buttons], DEFAULTS))


def number_edit_view():
    # Load and Cancel beside the pad, not under it: the editor area is not
    # high enough for the line, the pad and a row of buttons.
    return form_top('QFrame', 'NumberEditView', 720, 426, Lay('QVBoxLayout', 'layoutNumberEditView', [
        Lay('QHBoxLayout', 'horizontalLayout', [
            W('QLineEdit', 'lineEdit', props={'readOnly': '<bool>true</bool>'}),
            W('QPushButton', 'pushButtonDelete', text='Delete')], DEFAULTS, spacing=20),
        Lay('QHBoxLayout', 'layoutPadAndButtons', [
            W('QFrame', 'frameKeyboard', layout=Lay('QVBoxLayout', 'layoutKeyboard', [], spacing=0)),
            Lay('QVBoxLayout', 'layoutButtons', [
                W('QPushButton', 'pushButtonChange', text='Load', nofocus=True),
                W('QPushButton', 'pushButtonCancel', text='Cancel', nofocus=True),
                Spacer('verticalSpacerButtons', 20, 40)], DEFAULTS, spacing=10)], DEFAULTS, spacing=20)],
        spacing=20))


CASSETTE_BUTTONS = [('pushButtonLoad', 'Load'), ('pushButtonUnload', 'Unload'), ('pushButtonEnable', 'Start fill'),
                    ('pushButtonDisable', 'Stop fill'), ('pushButtonChangeNominal', 'Change banknote')]


def cassette_edit_view():
    keys = [W('QPushButton', n, text=t, nofocus=True,
              props={'minimumSize': sz(280, 70), 'maximumSize': sz(16777215, 70)}) for n, t in CASSETTE_BUTTONS]
    return form_top('QFrame', 'CassetteEditView', 1462, 244, Lay('QVBoxLayout', 'layoutRejectCassetteView', [
        W('QLabel', 'labelTitle', text='TextLabel', align=CENTRE),
        Lay('QVBoxLayout', 'layoutBanknoteCountListView', [], DEFAULTS, spacing=0),
        Lay('QVBoxLayout', 'layoutStatisticOnUserTypeView', [], DEFAULTS, spacing=0),
        Lay('QHBoxLayout', 'layoutButton', keys, DEFAULTS, spacing=15)], spacing=40))


def cassette_group_view():
    return form_top('QFrame', 'CassetteGroupView', 238, 93, Lay('QVBoxLayout', 'layoutCassetteGroupView', [
        W('QFrame', 'frameHeader', layout=Lay('QHBoxLayout', 'layoutHeader', [
            W('QLabel', 'labelName', text='Name', tr=False, props={'buddy': '<cstring>frameHeader</cstring>'}),
            W('QLabel', 'labelSumm', text='Summ', tr=False, align=RIGHT)], spacing=10)),
        W('QFrame', 'frameCassetteList', layout=Lay('QVBoxLayout', 'layoutCassetteList', [], spacing=10))],
        spacing=0))


TOTALS = [('labelPaymentAmount', 'Payment amount:', 'labelPaymentCommission', 'Payment commission:'),
          ('labelFromClients', 'From customers:', 'labelToClients', 'To customers:'),
          ('labelFromIncasator', 'From collectors:', 'labelToIncasator', 'To collectors:')]


def total_statistic_view():
    cells = []
    for row, (a, at, b, bt) in enumerate(TOTALS):
        # The titles wrap rather than push a row of large sums past the screen.
        cells += [Cell(W('QLabel', a + 'Title', text=at, wrap=True), row, 0),
                  Cell(W('QLabel', a + 'Summ', text='0', tr=False, align=RIGHT), row, 1),
                  Cell(W('QLabel', b + 'Title', text=bt, wrap=True), row, 2),
                  Cell(W('QLabel', b + 'Summ', text='0', tr=False, align=RIGHT), row, 3)]
    # The columns' spacing is kept narrow enough for the Russian titles and
    # the additional options beside them to fit the 1280 pixels' row.
    return form_top('QWidget', 'TotalStatisticView', 628, 137,
                    Lay('QGridLayout', 'gridLayout', cells, (15, 15, 15, 15), hspacing=30, vspacing=10), title=True)


USER_ROWS = [('widgetFromClient', 'horizontalLayout', ('labelClientStackedTitle', 'From customer'), 'label',
              ('labelClientStackedSumm', 'TextLabel'), True),
             ('widgetToClient', 'horizontalLayout_2', ('labelClientDispensedSumm', 'TextLabel'), 'label_2',
              ('labelClientDispensedTitle', 'To customer'), False),
             ('widgetFromIncasator', 'horizontalLayout_3', ('labelIncasatorStackedTitle', 'From collectors'),
              'label_3', ('labelIncasatorStackedSumm', 'TextLabel'), True),
             ('widgetToIncasator', 'horizontalLayout_4', ('labelIncasatorDispensedSumm', 'TextLabel'),
              'labelSeparator', ('labelIncasatorDispensedTitle', 'To collectors'), False)]


def statistic_on_user_type_view():
    rows = []
    for widget, lay, left, arrow, right, _ in USER_ROWS:
        rows.append(W('QWidget', widget, layout=Lay('QHBoxLayout', lay, [
            W('QLabel', left[0], text=left[1]),
            W('QLabel', arrow, text='->', policy=('Maximum', 'Preferred'), align=CENTRE),
            W('QLabel', right[0], text=right[1], align=RIGHT)], spacing=20)))
    return form_top('QFrame', 'StatisticOnUserTypeView', 373, 177, Lay('QVBoxLayout', 'verticalLayout', rows,
                                                                      spacing=15))


def encashment_options():
    cells = [Cell(W('QLabel', 'label', text='Additional options'), 0, 0, 1, 2),
             Cell(W('QCheckBox', 'cbNeedPrintReportCurrent', text='Print report by providers',
                    policy=('Preferred', 'Fixed')), 1, 0),
             Cell(W('QPushButton', 'pbXReport', text='Print X-report', policy=('Maximum', 'Fixed'), nofocus=True),
                  1, 1),
             Cell(W('QCheckBox', 'cbNeedPrintWithZReport', text='Print with Z-report',
                    policy=('Preferred', 'Fixed')), 2, 0),
             Cell(W('QPushButton', 'pbZReport', text='Print Z-report', policy=('Maximum', 'Fixed'), nofocus=True),
                  2, 1),
             Cell(Spacer('verticalSpacer', 20, 40), 3, 0)]
    return form_top('QFrame', 'EncashmentEdditionalOptions', 410, 151,
                    Lay('QGridLayout', 'gridLayout', cells, DEFAULTS, hspacing=20, vspacing=10), title=True,
                    props={'frameShape': '<enum>QFrame::Box</enum>'}, policy=('Minimum', 'Preferred'))


def encashment_sheet(L):
    """The encashment dialog's style sheet; the skin's factory sets it on the whole dialog."""
    i, px, pt = L.img, L.px, L.pt
    if L is L15:
        # The small screen's width leaves the tiles, their sums and the
        # detail view's buttons less than 0.8 of the big one's.
        pt = lambda v: int(round(v * 0.7))
    grey_key = ('border-image: url(%sgrey_key_lang.png); font-size: %dpt; font-family: "Arial"; font-weight: bold; '
                'font-style: italic; color: #FFFFFF;' % (i, pt(12)))
    grey_down = 'border-image: url(%sgrey_key_lang_pressed.png);' % i
    white = 'margin: 0px; padding: 5px; background-color: #FFFFFF; border: 0px; border-radius: 10px;'
    rules = [
        ('#BanknoteCountView QLabel', 'font-size: %dpt;' % pt(20)),
        # The open list marks its current entry in the selection colours, which
        # the box's white background would otherwise take (white on white).
        ('#BanknoteEditView QComboBox', '%s font-size: %dpt; font-family: "Arial"; min-height: %dpx; '
         'selection-background-color: #505050; selection-color: #FFFFFF;' % (white, pt(18), px(40))),
        ('#BanknoteEditView QComboBox::drop-down', 'subcontrol-origin: padding; subcontrol-position: center right; '
         'border: 0px; width: %dpx;' % px(59)),
        ('#BanknoteEditView QComboBox::down-arrow', 'image: url(%scombobox_button.png) no-repeat;' % i),
        ('#BanknoteEditView QPushButton, #CassetteEditView QPushButton',
         '%s min-height: %dpx; min-width: %dpx;' % (grey_key, px(70), px(160))),
        ('#BanknoteEditView QPushButton:pressed, #BanknoteEditView QPushButton:disabled, '
         '#CassetteEditView QPushButton:pressed, #CassetteEditView QPushButton:disabled', grey_down),
        ('#CassetteEditView #labelTitle', 'font-size: %dpt; color: #312525;' % pt(30)),
        ('#CassetteGroupView', 'border: 3px solid #000000; border-radius: 5px;'),
        ('#CassetteGroupView #frameHeader', 'padding: %dpx %dpx; border-top: none; border-right: none; '
         'border-left: none; border-bottom: 3px solid #000000; background-color: #e5e5e5;' % (px(10), px(10))),
        ('#CassetteGroupView #frameHeader QLabel', 'color: #312525; font-size: %dpt;' % pt(25)),
        ('#CassetteGroupView #frameHeader #labelSumm', 'font-weight: bold;'),
        ('#CassetteGroupView #frameCassetteList', 'padding: %dpx %dpx; background-color: #f3f3f3;'
         % (px(15), px(10))),
        ('#CassetteView', 'padding: %dpx %dpx; background-color: #e5e5e5; border-radius: 10px;' % (px(15), px(10))),
        ('#CassetteView[selected="true"]', 'background-color: #505050;'),
        ('#CassetteView QLabel', 'font-size: %dpt;' % pt(20)),
        ('#CassetteView QLabel[selected="true"]', 'color: white;'),
        ('#CassetteView #labelSumm', 'font-weight: bold;'),
        ('#EncashmentEdditionalOptions', 'background-color: #505050; border-radius: 10px;'),
        ('#EncashmentEdditionalOptions QPushButton', '%s min-height: %dpx;' % (grey_key, px(40))),
        ('#EncashmentEdditionalOptions QPushButton:pressed, #EncashmentEdditionalOptions QPushButton:disabled',
         grey_down),
        ('#EncashmentEdditionalOptions QLabel', 'font-size: %dpx; color: #FFFFFF;' % px(16)),
        ('#EncashmentEdditionalOptions QCheckBox, QAbstractItemView::item',
         'margin: 0px; background: transparent; border: 0px; font-size: %dpt; font-weight: bold; color: black; '
         'font-style: italic; min-height: %dpx;' % (pt(12), px(40))),
        ('#EncashmentEdditionalOptions QCheckBox::indicator', 'width: %dpx; height: %dpx;' % (px(22), px(22))),
        ('#EncashmentEdditionalOptions QCheckBox::indicator:unchecked', 'image: url(%scheckbox_unchecked.png);' % i),
        ('#EncashmentEdditionalOptions QCheckBox::indicator:checked', 'image: url(%scheckbox_checked.png);' % i),
        ('#NewEncashmentForm QWidget', 'font-family: "Arial";'),
        ('#NewEncashmentForm', 'background-image: url(%sbackground.png); max-width: %dpx; max-height: %dpx;'
         % ((i,) + pick(L, (1280, 1024), (1024, 768)))),
        ('#NewEncashmentForm #lCurrentTime', 'margin: 0px; background: transparent; border: 0px; color: #c3090a; '
         'font: 75 %dpt "Arial"; font-weight: bold; padding: 0px;' % pt(24)),
        ('#NewEncashmentForm #lUnconfirmedDispenses', 'margin: %dpx 0px 0px 0px; padding: %dpx %dpx; '
         'background-color: #FFFFFF; border: 0px; border-radius: 10px; color: #c3090a; font-family: "Arial"; '
         'font-size: %dpt; font-weight: bold;' % (px(15), px(5), px(10), pick(L, 12, 9))),
        ('#NewEncashmentForm #widgetCasseteGroupList', 'border-right: 3px solid #cccccc;'),
        ('#NewEncashmentForm #widgetInfo', 'border-top: 3px solid #cccccc;'),
        ('#NewEncashmentForm #wButtons', 'min-height: %dpx; max-height: %dpx;' % (px(180), px(180))),
    ]
    for name, image in (('pbBack', 'back'), ('pbEncashment', 'next')):
        rules += [('#NewEncashmentForm #%s' % name,
                   'background-image: url(%s%s.png); background-repeat: no-repeat; margin: %dpx; '
                   'background-color: transparent; border: 0px; color: white; font: 75 %dpt "Arial"; '
                   'font-weight: bold; padding-top: %dpx; min-width: %dpx; max-width: %dpx;'
                   % (i, image, px(10), pt(22), px(65), px(297), px(297))),
                  ('#NewEncashmentForm #%s:pressed' % name, 'background-image: url(%s%s_pressed.png);' % (i, image)),
                  ('#NewEncashmentForm #%s:disabled' % name, 'background-image: url(%s%s_blocked.png);' % (i, image))]
    rules += [
        ('#NumberEditView QLineEdit', '%s font-size: %dpt; font-family: "Arial"; min-height: %dpx;'
         % (white, pt(24), px(60))),
        ('#NumberEditView #pushButtonChange, #NumberEditView #pushButtonCancel, #NumberEditView #pushButtonDelete',
         '%s min-height: %dpx; min-width: %dpx;' % (grey_key, px(70), px(120))),
        ('#NumberEditView #pushButtonChange:pressed, #NumberEditView #pushButtonChange:disabled, '
         '#NumberEditView #pushButtonCancel:pressed, #NumberEditView #pushButtonCancel:disabled, '
         '#NumberEditView #pushButtonDelete:pressed, #NumberEditView #pushButtonDelete:disabled', grey_down),
        ('#StatisticOnUserTypeView QLabel', 'font-size: %dpt; padding-right: 6px;' % pt(20)),
        ('#TotalStatisticView QLabel', 'font-size: %dpt;' % pt(18)),
        (', '.join('#TotalStatisticView #%sSumm' % n for row in TOTALS for n in (row[0], row[2])),
         'font-weight: bold;'),
        ('QTabBar::tab', 'min-width: %dpx; min-height: %dpx; font-size: %dpt; font-family: "Arial"; '
         'font-weight: bold; color: #FFFFFF; border: 0px; margin-right: 2px; background: transparent; '
         'background-image: url(%stab_button_background.png); background-repeat: repeat-x; '
         'border-top-left-radius: 10px; border-top-right-radius: 10px;' % (px(350), px(43), pt(16), i)),
        ('QTabBar::tab:selected', 'background-image: url(%stab_button_pressed_background.png); '
         'background-repeat: repeat-x;' % i),
        ('QTabWidget#tabWidget, QTabWidget#tabWidget::pane', 'margin: 0px; padding: 0px; background: transparent; '
         'border: 0px;'),
        ('QWidget#tabCurrent, QWidget#tabHistory', 'border-image: url(%stab_widget_background.png); '
         'background-repeat: repeat-x; margin: 0px; padding: 0px; background: transparent; border: 0px; '
         'border-top-right-radius: 10px; border-bottom-right-radius: 10px; border-bottom-left-radius: 10px;' % i),
        ('QListWidget', 'margin: 0px; padding: 5px; background-color: #FFFFFF; color: black; border: 0px; '
         'border-radius: 10px; font-size: %dpt; font-family: "Arial"; font-weight: bold; '
         'show-decoration-selected: 1; alternate-background-color: solid gray;' % pt(16)),
        ('QListWidget::item:selected', 'background-color: rgb(85, 85, 255); color: white;'),
        ('#labelHistoryList', 'font-size: %dpt; font-family: "Arial"; font-weight: bold;' % pt(16)),
        ('QScrollBar:vertical', 'background: white; border: 1px solid black; width: %dpx; margin: %dpx 0 %dpx 0;'
         % (px(40), px(42), px(42))),
        ('QScrollBar::handle:vertical', 'border-image: url(%sgrey_button_pressed.png);' % i),
        ('QScrollBar::add-line:vertical', 'border: 1px; height: %dpx; subcontrol-position: bottom; '
         'subcontrol-origin: margin;' % px(40)),
        ('QScrollBar::sub-line:vertical', 'border: 1px; height: %dpx; subcontrol-position: top; '
         'subcontrol-origin: margin;' % px(40)),
        ('QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical', 'border: 1px solid black; '
         'width: %dpx; height: %dpx; border-image: url(%sbottom_button.png);' % (px(38), px(38), i)),
        ('QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical', 'background: none;'),
    ]
    return ''.join('%s { %s }\n' % r for r in rules)


def encashment_sheets():
    for L in (L17, L15):
        with open('%s/stylesheet/encashment_style_%s.qs' % (ROOT, L.suffix), 'w', encoding='ascii') as f:
            f.write(encashment_sheet(L))


ENCASHMENT_FORMS = (encashment_form, number_edit_view, cassette_edit_view, cassette_group_view, total_statistic_view,
                    statistic_on_user_type_view, encashment_options)


def encashment_forms():
    for make in ENCASHMENT_FORMS:
        form = make()
        write_form('%s/%s.ui' % (ENCASHMENT_DIR, form.name.lower()), form, L17,
                   WEBVIEW if form.name == 'NewEncashmentForm' else '', scaled=False)


def service_forms(L):
    lib = '%s/forms%s' % (SERVICE_LIB, L.suffix)
    skin = '%s/forms%s' % (ROOT, L.suffix)
    for make, folder, custom in ((nowork_form, lib, ''), (admin_form, lib, RICH), (logs_form, lib, ''),
                                 (info_form, skin, ''), (pass_form, skin, ''), (search_form, skin, '')):
        form = make(L)
        write_form('%s/%s.ui' % (folder, form.name.lower()), form, L, custom, scaled=False)


def main():
    for L in (L17, L15):
        d = '%s/forms%s' % (ROOT, L.suffix)
        for make in (payment_number, payment_text, payment_buttons, tarvik, cashout, postcheck, question, progress,
                     complete, change_provider):
            form = make(L)
            custom = RICH if form.name.startswith('WgtPaymentButtons') else ''
            write_form('%s/%s.ui' % (d, form.name.lower()), form, L, custom)
        # Laid out per build: their sizes are not the 1280x1024 ones scaled.
        for make, custom in ((main_form, ''), (wgt_main_form, WEBVIEW), (advert_form, WEBVIEW), (offer, ''),
                             (provider_search, '')):
            form = make(L)
            write_form('%s/%s.ui' % (d, form.name.lower()), form, L, custom, scaled=False)
        for make in (provider_group, select):
            form = make(L)
            write_form('%s/%s.ui' % (d, form.name.lower()), form, L, RICH)
        for make in (full_keyboard, small_keyboard, number_pad):
            form = make(L)
            write_form('%s/keyboard/%s.ui' % (d, form.name), form, L, scaled=False)
        service_forms(L)
    encashment_forms()
    encashment_sheets()


if __name__ == '__main__':
    main()
