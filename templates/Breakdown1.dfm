// Kelvandrossa report template: breakdown sheets, one page per scene.
// Each record opens a new sheet with its heading (SheetHead) and then its body (Sheet); the
// production's fields (PictureField, AddressField, CompanyField, RefField, DirField, ProdField)
// hold one value and show on every sheet. Each category has a heading field (Tag = category
// number) and a list field (Tag = 100 + category number). Boxes grow with their lists and push
// what lies below them down; a sheet too long for its page goes on over the next one under its
// heading marked "(continued)".
object Breakdown: TReport
  Title = 'Kelvandrossa - Breakdown sheets'
  PaperSize = Locale
  Orientation = Portrait
  Margins = (10 10 10 10)
  Font.Name = 'Arial'
  Font.Size = 9
  object Foot: TBand
    Kind = PageFooter
    Height = 5
    object FootRule: TLine
      Left = 0
      Top = 0.5
      Width = 190
      Height = 0
      Pen.Width = 0.2
      Pen.Color = clGray
    end
    object PrintedOn: TSysField
      Left = 0
      Top = 1
      Width = 63
      Height = 4
      Data = Date
      Caption = 'Printed '
      Font.Size = 6.5
      Font.Color = clGray
    end
    object PageNo: TSysField
      Left = 63
      Top = 1
      Width = 64
      Height = 4
      Data = PageOfPages
      Caption = 'Page '
      Font.Size = 6.5
      Font.Color = clGray
      Alignment = Center
    end
    object TemplateName: TSysField
      Left = 127
      Top = 1
      Width = 63
      Height = 4
      Data = FileName
      Font.Size = 6.5
      Font.Color = clGray
      Alignment = Right
    end
  end
  object SheetHead: TBand
    Kind = GroupHeader
    Height = 50
    GroupEachRecord = True
    StartNewPage = True
    Stretch = True
    KeepTogether = True
    RepeatOnEveryPage = True
    ContinuedItem = 'SheetTitle'
    ContinuedText = ' (continued)'
    object Logo: TImage
      Left = 0
      Top = 0
      Width = 28
      Height = 24
    end
    object SheetTitle: TLabel
      Left = 30
      Top = 0
      Width = 125
      Height = 8
      Caption = 'BREAKDOWN SHEET'
      Font.Size = 15
      Font.Style = [Bold]
      Alignment = Center
    end
    object PictureField: TField
      Left = 30
      Top = 8.5
      Width = 125
      Height = 5.5
      Font.Size = 11
      Font.Style = [Bold]
      Alignment = Center
      WordWrap = True
      Stretch = True
    end
    object CompanyField: TField
      Left = 30
      Top = 14
      Width = 125
      Height = 4.5
      Font.Size = 8.5
      Alignment = Center
      WordWrap = True
      Stretch = True
    end
    object AddressField: TField
      Left = 30
      Top = 18.5
      Width = 125
      Height = 9.3
      Font.Size = 6.5
      Alignment = Center
      WordWrap = True
      Stretch = True
    end
    object SheetBox: TShape
      Left = 157
      Top = 0
      Width = 33
      Height = 24
      Pen.Width = 0.5
    end
    object SheetLab: TLabel
      Left = 157
      Top = 1
      Width = 33
      Height = 4
      Caption = 'Breakdown page no.'
      Font.Size = 7
      Alignment = Center
    end
    object BSField: TField
      Left = 157
      Top = 6
      Width = 33
      Height = 17
      Font.Size = 24
      Font.Style = [Bold]
      Alignment = Center
      Layout = Center
    end
    object SceneLab: TLabel
      Left = 0
      Top = 28
      Width = 30
      Height = 4.5
      Caption = 'Scene'
      Font.Size = 7
      Color = $00E6E6E6
      Frame = [All]
      Pen.Width = 0.25
    end
    object SceneField: TField
      Left = 0
      Top = 32.5
      Width = 30
      Height = 8.5
      Font.Size = 11
      Font.Style = [Bold]
      Alignment = Center
      Layout = Center
      Frame = [All]
      Pen.Width = 0.25
    end
    object PageLab: TLabel
      Left = 30
      Top = 28
      Width = 30
      Height = 4.5
      Caption = 'Script page'
      Font.Size = 7
      Color = $00E6E6E6
      Frame = [All]
      Pen.Width = 0.25
    end
    object PageField: TField
      Left = 30
      Top = 32.5
      Width = 30
      Height = 8.5
      Font.Size = 11
      Font.Style = [Bold]
      Alignment = Center
      Layout = Center
      Frame = [All]
      Pen.Width = 0.25
    end
    object PagesLab: TLabel
      Left = 60
      Top = 28
      Width = 30
      Height = 4.5
      Caption = 'Pages'
      Font.Size = 7
      Color = $00E6E6E6
      Frame = [All]
      Pen.Width = 0.25
    end
    object PagesField: TField
      Left = 60
      Top = 32.5
      Width = 30
      Height = 8.5
      Font.Size = 11
      Font.Style = [Bold]
      Alignment = Center
      Layout = Center
      Frame = [All]
      Pen.Width = 0.25
    end
    object DNLab: TLabel
      Left = 90
      Top = 28
      Width = 30
      Height = 4.5
      Caption = 'Day / Night'
      Font.Size = 7
      Color = $00E6E6E6
      Frame = [All]
      Pen.Width = 0.25
    end
    object DNField: TField
      Left = 90
      Top = 32.5
      Width = 30
      Height = 8.5
      Font.Size = 11
      Font.Style = [Bold]
      Alignment = Center
      Layout = Center
      Frame = [All]
      Pen.Width = 0.25
    end
    object SetLab: TLabel
      Left = 120
      Top = 28
      Width = 70
      Height = 4.5
      Caption = 'Set'
      Font.Size = 7
      Color = $00E6E6E6
      Frame = [All]
      Pen.Width = 0.25
    end
    object SetField: TField
      Left = 120
      Top = 32.5
      Width = 70
      Height = 8.5
      Font.Size = 11
      Font.Style = [Bold]
      Alignment = Center
      Layout = Center
      Frame = [All]
      Pen.Width = 0.25
      WordWrap = True
      Stretch = True
    end
    object DirLab: TLabel
      Left = 0
      Top = 43
      Width = 17
      Height = 5
      Caption = 'Director:'
      Font.Size = 8
      Font.Style = [Bold]
      Layout = Top
    end
    object DirField: TField
      Left = 17
      Top = 43
      Width = 45.33
      Height = 5
      Font.Size = 8
      Layout = Top
      WordWrap = True
      Stretch = True
    end
    object ProdLab: TLabel
      Left = 63.33
      Top = 43
      Width = 17
      Height = 5
      Caption = 'Producer:'
      Font.Size = 8
      Font.Style = [Bold]
      Layout = Top
    end
    object ProdField: TField
      Left = 80.33
      Top = 43
      Width = 45.33
      Height = 5
      Font.Size = 8
      Layout = Top
      WordWrap = True
      Stretch = True
    end
    object RefLab: TLabel
      Left = 126.67
      Top = 43
      Width = 17
      Height = 5
      Caption = 'Picture ref:'
      Font.Size = 8
      Font.Style = [Bold]
      Layout = Top
    end
    object RefField: TField
      Left = 143.67
      Top = 43
      Width = 45.33
      Height = 5
      Font.Size = 8
      Layout = Top
      WordWrap = True
      Stretch = True
    end
    object CrewRule: TLine
      Left = 0
      Top = 49
      Width = 190
      Height = 0
      Pen.Width = 0.25
    end
  end
  object Sheet: TBand
    Kind = Detail
    Height = 202
    Stretch = True
    object SynopsisLab: TLabel
      Left = 0
      Top = 1
      Width = 190
      Height = 4.5
      Caption = 'LOCATION / SYNOPSIS'
      Font.Size = 7
      Font.Style = [Bold]
      Color = $00E6E6E6
      Frame = [All]
      Pen.Width = 0.25
      KeepWithNext = True
    end
    object SynopsisField: TField
      Left = 0
      Top = 5.5
      Width = 190
      Height = 16
      Font.Size = 9.5
      WordWrap = True
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
    end
    object CatHead1: TField
      Left = 0
      Top = 24
      Width = 63
      Height = 4.5
      Tag = 1
      Font.Size = 7.5
      Font.Style = [Bold]
      Color = $00E6E6E6
      Frame = [All]
      Pen.Width = 0.25
      KeepWithNext = True
    end
    object CatList1: TField
      Left = 0
      Top = 28.5
      Width = 63
      Height = 37.5
      Tag = 101
      Font.Size = 8
      WordWrap = True
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
    end
    object CatHead2: TField
      Left = 63
      Top = 24
      Width = 63
      Height = 4.5
      Tag = 2
      Font.Size = 7.5
      Font.Style = [Bold]
      Color = $00E6E6E6
      Frame = [All]
      Pen.Width = 0.25
      KeepWithNext = True
    end
    object CatList2: TField
      Left = 63
      Top = 28.5
      Width = 63
      Height = 37.5
      Tag = 102
      Font.Size = 8
      WordWrap = True
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
    end
    object CatHead3: TField
      Left = 126
      Top = 24
      Width = 64
      Height = 4.5
      Tag = 3
      Font.Size = 7.5
      Font.Style = [Bold]
      Color = $00E6E6E6
      Frame = [All]
      Pen.Width = 0.25
      KeepWithNext = True
    end
    object CatList3: TField
      Left = 126
      Top = 28.5
      Width = 64
      Height = 37.5
      Tag = 103
      Font.Size = 8
      WordWrap = True
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
    end
    object CatHead4: TField
      Left = 0
      Top = 66
      Width = 63
      Height = 4.5
      Tag = 4
      Font.Size = 7.5
      Font.Style = [Bold]
      Color = $00E6E6E6
      Frame = [All]
      Pen.Width = 0.25
      KeepWithNext = True
    end
    object CatList4: TField
      Left = 0
      Top = 70.5
      Width = 63
      Height = 21.5
      Tag = 104
      Font.Size = 8
      WordWrap = True
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
    end
    object CatHead5: TField
      Left = 63
      Top = 66
      Width = 63
      Height = 4.5
      Tag = 5
      Font.Size = 7.5
      Font.Style = [Bold]
      Color = $00E6E6E6
      Frame = [All]
      Pen.Width = 0.25
      KeepWithNext = True
    end
    object CatList5: TField
      Left = 63
      Top = 70.5
      Width = 63
      Height = 21.5
      Tag = 105
      Font.Size = 8
      WordWrap = True
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
    end
    object CatHead6: TField
      Left = 126
      Top = 66
      Width = 64
      Height = 4.5
      Tag = 6
      Font.Size = 7.5
      Font.Style = [Bold]
      Color = $00E6E6E6
      Frame = [All]
      Pen.Width = 0.25
      KeepWithNext = True
    end
    object CatList6: TField
      Left = 126
      Top = 70.5
      Width = 64
      Height = 21.5
      Tag = 106
      Font.Size = 8
      WordWrap = True
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
    end
    object CatHead7: TField
      Left = 0
      Top = 92
      Width = 63
      Height = 4.5
      Tag = 7
      Font.Size = 7.5
      Font.Style = [Bold]
      Color = $00E6E6E6
      Frame = [All]
      Pen.Width = 0.25
      KeepWithNext = True
    end
    object CatList7: TField
      Left = 0
      Top = 96.5
      Width = 63
      Height = 21.5
      Tag = 107
      Font.Size = 8
      WordWrap = True
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
    end
    object CatHead8: TField
      Left = 63
      Top = 92
      Width = 63
      Height = 4.5
      Tag = 8
      Font.Size = 7.5
      Font.Style = [Bold]
      Color = $00E6E6E6
      Frame = [All]
      Pen.Width = 0.25
      KeepWithNext = True
    end
    object CatList8: TField
      Left = 63
      Top = 96.5
      Width = 63
      Height = 21.5
      Tag = 108
      Font.Size = 8
      WordWrap = True
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
    end
    object CatHead9: TField
      Left = 126
      Top = 92
      Width = 64
      Height = 4.5
      Tag = 9
      Font.Size = 7.5
      Font.Style = [Bold]
      Color = $00E6E6E6
      Frame = [All]
      Pen.Width = 0.25
      KeepWithNext = True
    end
    object CatList9: TField
      Left = 126
      Top = 96.5
      Width = 64
      Height = 21.5
      Tag = 109
      Font.Size = 8
      WordWrap = True
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
    end
    object CatHead10: TField
      Left = 0
      Top = 118
      Width = 63
      Height = 4.5
      Tag = 10
      Font.Size = 7.5
      Font.Style = [Bold]
      Color = $00E6E6E6
      Frame = [All]
      Pen.Width = 0.25
      KeepWithNext = True
    end
    object CatList10: TField
      Left = 0
      Top = 122.5
      Width = 63
      Height = 21.5
      Tag = 110
      Font.Size = 8
      WordWrap = True
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
    end
    object CatHead11: TField
      Left = 63
      Top = 118
      Width = 63
      Height = 4.5
      Tag = 11
      Font.Size = 7.5
      Font.Style = [Bold]
      Color = $00E6E6E6
      Frame = [All]
      Pen.Width = 0.25
      KeepWithNext = True
    end
    object CatList11: TField
      Left = 63
      Top = 122.5
      Width = 63
      Height = 21.5
      Tag = 111
      Font.Size = 8
      WordWrap = True
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
    end
    object CatHead12: TField
      Left = 126
      Top = 118
      Width = 64
      Height = 4.5
      Tag = 12
      Font.Size = 7.5
      Font.Style = [Bold]
      Color = $00E6E6E6
      Frame = [All]
      Pen.Width = 0.25
      KeepWithNext = True
    end
    object CatList12: TField
      Left = 126
      Top = 122.5
      Width = 64
      Height = 21.5
      Tag = 112
      Font.Size = 8
      WordWrap = True
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
    end
    object CatHead13: TField
      Left = 0
      Top = 144
      Width = 63
      Height = 4.5
      Tag = 13
      Font.Size = 7.5
      Font.Style = [Bold]
      Color = $00E6E6E6
      Frame = [All]
      Pen.Width = 0.25
      KeepWithNext = True
    end
    object CatList13: TField
      Left = 0
      Top = 148.5
      Width = 63
      Height = 21.5
      Tag = 113
      Font.Size = 8
      WordWrap = True
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
    end
    object CatHead14: TField
      Left = 63
      Top = 144
      Width = 63
      Height = 4.5
      Tag = 14
      Font.Size = 7.5
      Font.Style = [Bold]
      Color = $00E6E6E6
      Frame = [All]
      Pen.Width = 0.25
      KeepWithNext = True
    end
    object CatList14: TField
      Left = 63
      Top = 148.5
      Width = 63
      Height = 21.5
      Tag = 114
      Font.Size = 8
      WordWrap = True
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
    end
    object CatHead15: TField
      Left = 126
      Top = 144
      Width = 64
      Height = 4.5
      Tag = 15
      Font.Size = 7.5
      Font.Style = [Bold]
      Color = $00E6E6E6
      Frame = [All]
      Pen.Width = 0.25
      KeepWithNext = True
    end
    object CatList15: TField
      Left = 126
      Top = 148.5
      Width = 64
      Height = 21.5
      Tag = 115
      Font.Size = 8
      WordWrap = True
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
    end
    object NotesCat: TField
      Left = 0
      Top = 172
      Width = 190
      Height = 4.5
      Font.Size = 7.5
      Font.Style = [Bold]
      Color = $00E6E6E6
      Frame = [All]
      Pen.Width = 0.25
      KeepWithNext = True
    end
    object NotesField: TField
      Left = 0
      Top = 176.5
      Width = 190
      Height = 25
      Font.Size = 8.5
      WordWrap = True
      Frame = [All]
      Pen.Width = 0.25
      Stretch = True
    end
  end
end
